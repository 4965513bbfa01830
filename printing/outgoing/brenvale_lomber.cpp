// Lomber (Brenvale group, company 5) outgoing invoice: 96 lines by 150 columns.
#include "printing/outgoing/brenvale_plant.h"
#include "printing/outgoing/layouts.h"
#include "printing/common/outgoing_texts.h"

namespace vorna {
namespace {

using namespace outgoing;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr const char* kTag = "/*PRG#7926*/";

constexpr Campo kCabecalho[] = {
    {2, 85, Literal, "XX"},
    {2, 120, Numero, nullptr, kExpandido},
    {7, 5, Natureza40},
    {7, 47, Cfop},
    {10, 5, Texto, "NOME_CLIENTE"},
    {11, 88, Documento},
    {11, 123, Texto, "DATA_EMISSAO"},
    {12, 5, Texto, "ENDERECO_CLIENTE"},
    {13, 81, Texto, "BAIRRO_CLIENTE"},
    {13, 103, Texto, "CEP_CLIENTE"},
    {13, 123, Texto, "DATA_SAIDA"},
    {14, 5, Texto, "CIDADE_CLIENTE"},
    {15, 61, Texto, "FONE_CLIENTE"},
    {15, 81, Texto, "UF_CLIENTE"},
    {15, 92, Inscricao},
    {15, 123, Texto, "HORA_SAIDA"},
};

// Instalments: two to a line, four places.
constexpr LugarParcela kParcelas[] = {{17, false}, {17, true}, {18, false}, {18, true}};

//                                  code desc qty  cst  unit weight price total rate
constexpr ColunasItemPlanta kItem{6, 16, 72, 83, 87, 91, 100, 118, 133};

constexpr Campo kFecho[] = {
    {39, 21, Valor, "BASE_ICMS"},
    {39, 46, Valor, "IMPOSTO_ICMS"},
    {39, 75, Literal, "0,00"},
    {39, 101, Literal, "0,00"},
    {39, 126, Valor, "TOTAL_PRODUTOS"},
    {41, 21, CaixaFrete},
    {41, 46, Literal, "0,00"},
    {41, 75, Valor, "DESPESAS_ACESSORIAS"},
    {41, 101, Valor, "VALOR_TOTAL_IPI"},
    {41, 126, Valor, "VALOR_TOTAL"},
    {45, 5, Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {45, 89, Texto, "TIPO_FRETE"},
    {45, 92, Texto, "PLACA_VEICULO"},
    {45, 120, Texto, "CGC_TRANSPORTADORA"},
    {46, 5, Texto, "ENDERECO_TRANSPORTADORA"},
    {47, 74, Texto, "CIDADE_TRANSPORTADORA"},
    {47, 102, Texto, "UF_TRANSPORTADORA"},
    {47, 120, Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {48, 11, TextoSeNaoZero, "QUANTIDADE_VOLUMES"},
    {48, 32, Texto, "ESPECIE_VOLUMES"},
    {48, 52, Texto, "MARCA"},
    {49, 100, PesoTotal, "PESO_BRUTO"},
    {49, 120, PesoTotal, "PESO_LIQUIDO"},
    {50, 30, Pedido},
};

constexpr int kLinhaProdutor = 51;
constexpr ColunasResumo kResumo{51, 54, 63, 76, 18, 95, 111};
// The first entry goes under its header on line 61; a full column goes back to line 57, so the next columns take
// lines 58 to 61 without a header of their own.
constexpr PautaFiscal kPauta{kTag, 60, 61, 57, 5, 14, 27, 12};
constexpr ListaClassificacao kClassificacoes{kTag, 59, {54, 70, 86, 102}};
constexpr Motorista kMotorista{kTag, 61, 5, 100};
constexpr int kLinhaCanhoto = 64;

// Numbering statements, tagged.
const std::vector<std::string> kBloqueioSequencia{"Begin /*PRG#7926*/",
                                                  "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ",
                                                  "End; "};
const std::vector<std::string> kProximaNota{"Select /*PRG#7926*/ Max(sequencia_nota) + 1 proxima_nota ",
                                            "  from vorna_mat.nota_saida_sequencia ",
                                            " where codigo_empresa = :empresa "};

// ---- the layout --------------------------------------------------------------------------------------------------

const FormaPlanta& formaLomber() {
  static const FormaPlanta forma = [] {
    FormaPlanta f{};
    PreparaFormaPlanta(f);
    f.primeiraLinhaItem = 21;
    f.sqlBloqueioSequencia = kBloqueioSequencia;
    f.sqlProximaNota = kProximaNota;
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
    f.segundaParte = false;
    return f;
  }();
  return forma;
}

}  // namespace

void ImpressaoNotaSaidaBrenvaleLomber(TF_Nota_Faturada** form) { ExecutaNotaSaidaAutoNumerada(form, formaLomber()); }

}  // namespace vorna
