// The Brenvale group's standalone-invoice form: the plants Marvix (company 4) and Lomber (company 5) take the whole
// selection to their own forms; every other company prints on this one, 86 lines by 160 columns at 8 lines and 20
// characters per inch, with the stored numbers, the amount in words beside the instalments, and a foot with the
// producer line, the ICMS table, the additional data and the NCM list.
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;
using outgoing::kMascaraAliquotaItem;
using outgoing::kMascaraNumeroNota;
using outgoing::kMascaraPesoItem;
using outgoing::kMascaraPesoTotal;
using outgoing::kMascaraQuantidade;
using outgoing::kMascaraValor;

constexpr int k12cpi = FonteImpressao::Comprimir12;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr DesvioEmpresa kPlantas[] = {
    {4, ImpressaoNotaAvulsaBrenvaleMarvix},
    {5, ImpressaoNotaAvulsaBrenvaleLomber},
};

constexpr Campo kCabecalho[] = {
    {6, 98, Lit("XX")},
    {.linha = 4, .coluna = 98, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
    {12, 1, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 40, Ajuste::Corta},
    {12, 52, PorRegra(Cfop)},
    {16, 1, Cab("NOME_CLIENTE")},
    {16, 96, PorRegra(DocumentoDestinatario)},
    {16, 140, Cab("DATA_EMISSAO")},
    {19, 1, Cab("ENDERECO_CLIENTE")},
    {19, 83, Cab("BAIRRO_CLIENTE")},
    {19, 112, Cab("CEP_CLIENTE")},
    {19, 140, Cab("DATA_SAIDA")},
    {21, 1, Cab("CIDADE_CLIENTE")},
    {21, 61, Cab("FONE_CLIENTE")},
    {21, 89, Cab("UF_CLIENTE")},
    {21, 140, Cab("HORA_SAIDA")},
    {21, 96, PorRegra(InscricaoDestinatario)},
};

// The amount in words: three slices of 80 from line 25, each cleaned as it prints.
constexpr CampoFatiado kExtenso{.campo = {25, 14, PorRegra(ExtensoDoTotal)},
                                .largura = 80,
                                .fatias = 3,
                                .filtroFatia = Filtro::StripSpecialChars};

// Up to five instalments, one a line, from the line of the last slice of words.
constexpr comum::LugarParcela kLugaresParcela[] = {{0}, {1}, {2}, {3}, {4}};
constexpr Campo kParcela[] = {
    {0, 101, Consulta(kParcelas, "numero_titulo")},
    {0, 123, Consulta(kParcelas, "data_vencimento")},
    {0, 145, Consulta(kParcelas, "valor"), kMascaraValor, 10, Ajuste::AlignRight},
};

constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 60, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 70, Item("Codigo_Classificacao"), nullptr, 4, Ajuste::Corta},
    {0, 76, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 84, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 97, Item("PESO"), kMascaraPesoItem, 6, Ajuste::PadLeftSpaces},
    {0, 113, Item("VALOR_UNITARIO"), "###,###,##0.0000", 10, Ajuste::PadLeftSpaces},
    {0, 135, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 149, Item("ICMS"), kMascaraAliquotaItem},
    {0, 155, Item("IPI"), kMascaraAliquotaItem},
};

constexpr CorpoNotaAvulsa kCorpo{
    .primeiraLinhaItem = 33,
    .item = kItem,
    .descricao = {11, 50, 4},
    .observacao = {11, 150, 2},
    .textoGrupoIcms = {11, 143, 3},
    .colunaCif = 11,
    .limiarLinhaBranca = 19,
    .quebra = {.aborta = {.limite = 20}},
};

// Totals, carrier and volumes.
constexpr Campo kFecho[] = {
    {56, 19, Cab("BASE_ICMS"), kMascaraValor},
    {56, 50, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {56, 85, Cab("BASE_ICMS_SUBSTITUICAO"), kMascaraValor},
    {56, 115, Cab("VALOR_ICMS_SUBSTITUICAO"), kMascaraValor},
    {56, 145, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {59, 19, PorRegra(CaixaFrete)},
    {59, 50, Lit("0,00")},
    {59, 85, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {59, 115, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {59, 145, Cab("VALOR_TOTAL"), kMascaraValor},
    {63, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 95, Cab("TIPO_FRETE")},
    {.linha = 63, .coluna = 100, .dado = Cab("PLACA_VEICULO"), .fonte = k12cpi},
    {63, 126, Cab("CGC_TRANSPORTADORA")},
    {65, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {65, 90, Cab("CIDADE_TRANSPORTADORA")},
    {65, 120, Cab("UF_TRANSPORTADORA")},
    {65, 126, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 11, Cab("QUANTIDADE_VOLUMES")},
    {68, 20, Cab("ESPECIE_VOLUMES")},
    {68, 120, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {68, 146, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
};

// The producer line whole on one line; company 15's invoices carry none.
constexpr Campo kProdutor[] = {
    {.linha = 71, .coluna = 2, .dado = PorRegra(ProdutorDaNota), .condicao = SeDiferente(Cab("CODIGO_EMPRESA"), "15")},
};

constexpr comum::ColunasResumo kTabelaIcms{72, 81, 90, 103, 22, 128, 145};

// The additional data, 70 and 70, on the line after the ICMS table's last row.
constexpr CampoFatiado kAdicionais{
    .campo = {.coluna = 2, .dado = Cab("OBSERVACOES_ADICIONAIS"), .filtro = Filtro::JoinLines},
    .largura = 70,
    .fatias = 2,
};

constexpr ListaNcm kNcm{77, {84, 100, 116, 132}};

constexpr Campo kCanhoto[] = {
    {.linha = 86, .coluna = 36, .dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 86, .coluna = 104, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
};

// ---- hooks -------------------------------------------------------------------------------------------------------

struct Brenvale;
void imprime(DocumentoNotaAvulsa& doc, const Brenvale&);

// The model's invoice query with the substitution amount named VALOR_ICMS_SUBSTITUICAO.
struct Brenvale {
  NotaAvulsa nota{.aliasSubstituicao = "VALOR_ICMS_SUBSTITUICAO"};
  void (*blocos)(DocumentoNotaAvulsa&, const Brenvale&) = imprime;
};

constexpr Geometria kGeometria{.linhas = 86, .colunas = 160, .lpp = 1, .fonte = 4};
constexpr LayoutNotaAvulsa<Brenvale> kBrenvale = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Brenvale{});

void imprime(DocumentoNotaAvulsa& doc, const Brenvale&) {
  ImprimeMapa(doc, kCabecalho);
  const int fatias = ImprimeFatiado(doc, kExtenso);
  const int linhaDaUltimaFatia = kExtenso.campo.linha + (fatias > 0 ? fatias - 1 : 0);
  ImprimeParcelas(doc, {linhaDaUltimaFatia, kLugaresParcela, kParcela, kParcela});
  ImprimeCorpo(doc, kCorpo);
  ImprimeMapa(doc, kFecho);
  ImprimeMapa(doc, kProdutor);
  const int linhasIcms = ImprimeTabelaIcms(doc, kTabelaIcms);
  ImprimeFatiado(doc, kAdicionais, kTabelaIcms.primeiraLinha + linhasIcms);
  ImprimeNcm(doc, kNcm);
  ImprimeMapa(doc, kCanhoto);
}

}  // namespace

void ImpressaoNotaAvulsaBrenvale(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kBrenvale.familia.nota.tag);  // refuses a missing owner or report first
  DespachaNotaAvulsa(kPlantas, owner, printer);
  Executa(doc, kBrenvale);
}

engine::RegistroLayout standalone::RegistroBrenvale() {
  return {.exportacao = "ex_impressao_nota_avulsa_brenvale",
          .geometria = kGeometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"parcela", kParcela, Linhas::DaBase},
                    {"item", kItem, Linhas::DaBase},
                    {"fecho", kFecho},
                    {"produtor", kProdutor},
                    {"canhoto", kCanhoto}}};
}

}  // namespace vorna
