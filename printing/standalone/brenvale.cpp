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


// ---- the form ----------------------------------------------------------------------------------------------------

constexpr DesvioEmpresa kPlantas[] = {
    {4, ImpressaoNotaAvulsaBrenvaleMarvix},
    {5, ImpressaoNotaAvulsaBrenvaleLomber},
};

constexpr Campo kTopo[] = {
    {6, 98, Lit("XX")},
    {.linha = 4, .coluna = 98, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
};
constexpr LugaresCliente kCliente{.natureza = {12, 1}, .cfop = {12, 52}, .nome = {16, 1}, .documento = {16, 96},
    .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112}, .saida = {19, 140},
    .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
    .antes = kHoraAntesDaInscricao};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));

// The amount in words: three slices of 80 from line 25, each cleaned as it prints.
constexpr CampoFatiado kExtenso{.campo = {25, 14, PorRegra(ExtensoDoTotal)},
                                .largura = 80,
                                .fatias = 3,
                                .filtroFatia = Filtro::StripSpecialChars};

// Up to five instalments, one a line, from the line of the last slice of words.
constexpr comum::LugarParcela kLugaresParcela[] = {{0}, {1}, {2}, {3}, {4}};
constexpr auto kParcela = Parcela(
    {.numero = {0, 101}, .vencimento = {0, 123}, .valor = {0, 145}, .larguraValor = 10, .consulta = kParcelas},
    kFormatoNotaAvulsa);

constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 60, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 70, Item("Codigo_Classificacao"), nullptr, 4, Ajuste::Corta},
    {0, 76, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 84, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 97, Item("PESO"), kMascaraPesoProduto, 6, Ajuste::PadLeftSpaces},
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
constexpr LugaresFecho kLugaresFecho{.baseIcms = {56, 19}, .icms = {56, 50}, .baseSubstituicao = {56, 85},
    .icmsSubstituicao = {56, 115}, .produtos = {56, 145}, .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85},
    .ipi = {59, 115}, .total = {59, 145}, .transportadora = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100},
    .cgc = {63, 126}, .endereco = {65, 2}, .cidade = {65, 90}, .uf = {65, 120}, .inscricao = {65, 126},
    .volumes = {68, 11}, .especie = {68, 20}, .pesoBruto = {68, 120}, .pesoLiquido = {68, 146},
    .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .colunaIcmsSubstituicao = "VALOR_ICMS_SUBSTITUICAO"};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNotaAvulsa);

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
  CorpoNotaAvulsa corpo = kCorpo;
  void (*blocos)(DocumentoNotaAvulsa&, const Brenvale&) = imprime;
};

constexpr Geometria kGeometria{.linhas = 86, .colunas = 160, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20};
constexpr LayoutNotaAvulsa<Brenvale> kBrenvale = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Brenvale{});

void imprime(DocumentoNotaAvulsa& doc, const Brenvale& f) {
  ImprimeMapa(doc, kCabecalho);
  const int fatias = ImprimeFatiado(doc, kExtenso);
  const int linhaDaUltimaFatia = kExtenso.campo.linha + (fatias > 0 ? fatias - 1 : 0);
  ImprimeParcelas(doc, {linhaDaUltimaFatia, kLugaresParcela, kParcela, kParcela});
  ImprimeCorpo(doc, f.corpo);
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
  Executa(doc, ComDesvio(kBrenvale, DesvioNotaAvulsa(kPlantas)), owner, printer);
}

engine::RegistroLayout standalone::RegistroBrenvale() {
  return RegistroDaAvulsa(kBrenvale, {{"cabecalho", kCabecalho},
                                      {"parcela", kParcela, Linhas::DaBase},
                                      {"item", kBrenvale.familia.corpo.item, Linhas::DaBase},
                                      {"fecho", kFecho},
                                      {"produtor", kProdutor},
                                      {"canhoto", kCanhoto}});
}

}  // namespace vorna
