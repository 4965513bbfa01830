// Marvix (Brenvale group, company 4) outgoing invoice: 96 lines by 150 columns, with a second part at the foot of the
// form that repeats the items.
#include "printing/outgoing/brenvale_plant.h"
#include "printing/outgoing/layouts.h"
#include "printing/common/outgoing_texts.h"

namespace vorna {
namespace {

using namespace outgoing;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr const char* kTag = "/*PRG#7889*/";

constexpr Campo kCabecalho[] = {
    {3, 87, Literal, "XX"},
    {3, 120, Numero, nullptr, kExpandido},
    {8, 5, Natureza40},
    {8, 48, Cfop},
    {11, 5, Texto, "NOME_CLIENTE"},
    {11, 92, Documento},
    {11, 123, Texto, "DATA_EMISSAO"},
    {13, 5, Texto, "ENDERECO_CLIENTE"},
    {13, 81, Texto, "BAIRRO_CLIENTE"},
    {13, 104, Texto, "CEP_CLIENTE"},
    {13, 123, Texto, "DATA_SAIDA"},
    {15, 5, Texto, "CIDADE_CLIENTE"},
    {15, 61, Texto, "FONE_CLIENTE"},
    {15, 83, Texto, "UF_CLIENTE"},
    {15, 92, Inscricao},
    {15, 123, Texto, "HORA_SAIDA"},
};

// Instalments: two to a line; the fifth in the right place of line 19.
constexpr LugarParcela kParcelas[] = {{17, false}, {17, true}, {18, false}, {18, true}, {19, true}};

//                                  code desc qty  cst  unit weight price total rate
constexpr ColunasItemPlanta kItem{6, 16, 68, 78, 82, 91, 104, 122, 134};

constexpr Campo kFecho[] = {
    {43, 21, Valor, "BASE_ICMS"},
    {43, 46, Valor, "IMPOSTO_ICMS"},
    {43, 75, Literal, "0,00"},
    {43, 101, Literal, "0,00"},
    {43, 126, Valor, "TOTAL_PRODUTOS"},
    {45, 21, CaixaFrete},
    {45, 46, Literal, "0,00"},
    {45, 75, Valor, "DESPESAS_ACESSORIAS"},
    {45, 101, Valor, "VALOR_TOTAL_IPI"},
    {45, 126, Valor, "VALOR_TOTAL"},
    {48, 5, Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {48, 89, Texto, "TIPO_FRETE"},
    {48, 92, Texto, "PLACA_VEICULO"},
    {48, 120, Texto, "CGC_TRANSPORTADORA"},
    {50, 5, Texto, "ENDERECO_TRANSPORTADORA"},
    {50, 74, Texto, "CIDADE_TRANSPORTADORA"},
    {50, 102, Texto, "UF_TRANSPORTADORA"},
    {50, 120, Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {52, 11, TextoSeNaoZero, "QUANTIDADE_VOLUMES"},
    {52, 32, Texto, "ESPECIE_VOLUMES"},
    {52, 52, Texto, "MARCA"},
    {52, 100, PesoTotal, "PESO_BRUTO"},
    {52, 120, PesoTotal, "PESO_LIQUIDO"},
    {54, 30, Pedido},
};

constexpr int kLinhaProdutor = 55;
constexpr ColunasResumo kResumo{55, 54, 63, 76, 18, 95, 111};
constexpr PautaFiscal kPauta{kTag, 57, 61, 57, 5, 14, 27, 12};
constexpr ListaClassificacao kClassificacoes{kTag, 62, {54, 70, 86, 102}};
constexpr Motorista kMotorista{kTag, 63, 5, 100};
constexpr int kLinhaCanhoto = 66;

// ---- the layout --------------------------------------------------------------------------------------------------

const FormaPlanta& formaMarvix() {
  static const FormaPlanta forma = [] {
    FormaPlanta f{};
    PreparaFormaPlanta(f);
    f.primeiraLinhaItem = 22;
    f.sqlBloqueioSequencia = sqlBloqueioSequenciaPadrao();
    f.sqlProximaNota = sqlProximaNotaPadrao();
    f.mapaCabecalho = kCabecalho;
    f.parcelas = kParcelas;
    f.item = kItem;
    f.mapaFecho = kFecho;
    f.linhaProdutor = kLinhaProdutor;
    f.resumo = kResumo;
    f.pauta = kPauta;
    f.classificacoes = kClassificacoes;
    f.motorista = kMotorista;
    f.linhaCanhoto = kLinhaCanhoto;
    f.segundaParte = true;
    return f;
  }();
  return forma;
}

}  // namespace

void ImpressaoNotaSaidaBrenvaleMarvix(TF_Nota_Faturada** form) { ExecutaNotaSaidaAutoNumerada(form, formaMarvix()); }

}  // namespace vorna
