// The Istrane and Sarvik standalone-invoice forms, 100 lines by 165 columns at 8 lines and 20 characters per inch,
// with the stored numbers: one layout on two forms (Sarvik's has most boxes three lines higher, its number expanded
// at the top right and no exit mark). A selection whose highest company is 3 goes whole to Yeltar's form instead.
//
// One sheet an invoice: the items from line 35 (Sarvik 32), their further description lines and the observation's
// slices are body lines, at most 20 (no CIF line); beyond that the run stops before the invoice's totals.
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

enum Formulario { kIstrane = 0, kSarvik = 1 };
using CampoFormulario = CampoFormas<2>;

constexpr DesvioEmpresa kDesvios[] = {{3, ImpressaoNotaAvulsaYeltar}};

constexpr FormatoNota kFormato = kFormatoPesoEmGramas;

// ---- the header ----------------------------------------------------------------------------------------------------

constexpr CampoFormulario kTopo[] = {
    {{.dado = Lit("XX")}, {{{6, 108}, {}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12}, {{{4, 106}, {}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{}, {1, 127}}}},
};
constexpr std::array<LugaresCliente, 2> kClientes{{
    {.natureza = {14, 12}, .cfop = {14, 58}, .nome = {18, 12}, .documento = {18, 110}, .emissao = {18, 149},
     .endereco = {21, 12}, .bairro = {21, 86}, .cep = {21, 120}, .saida = {20, 149}, .cidade = {23, 12},
     .fone = {23, 66}, .uf = {23, 97}, .inscricao = {23, 104}},
    {.natureza = {11, 12}, .cfop = {11, 58}, .nome = {15, 12}, .documento = {15, 110}, .emissao = {15, 149},
     .endereco = {18, 12}, .bairro = {18, 86}, .cep = {18, 120}, .saida = {18, 149}, .cidade = {20, 12},
     .fone = {20, 66}, .uf = {20, 97}, .inscricao = {20, 104}},
}};
constexpr auto cabecalho(Formulario f) { return Junta(NaForma(kTopo, f), Cliente(kClientes[f], kFormato)); }

// ---- the instalments: four column blocks ----------------------------------------------------------------------

constexpr comum::LugarParcela kLugaresParcela[] = {{0, false, 0}, {0, false, 26}, {0, false, 54}, {0, false, 80}};
constexpr auto parcela(int linha) {
  return Parcela({.numero = {linha, 59}, .vencimento = {linha + 2, 59}, .valor = {linha + 3, 59}, .largura = 20,
                  .larguraValor = 20, .desloca = true, .consulta = kParcelas},
                 kFormato);
}

// ---- the body ------------------------------------------------------------------------------------------------------

constexpr CorpoNotaAvulsa corpo(int primeiraLinha) { return CorpoVinteLinhas165Colunas(primeiraLinha); }

// ---- totals, carrier, volumes ------------------------------------------------------------------------------------

constexpr LugaresFecho fecho(int d, int colunaTipoFrete, int colunaPlaca, int dCarrier2) {
  return {.baseIcms = {61 - d, 23}, .icms = {61 - d, 52}, .baseSubstituicao = {61 - d, 83},
          .icmsSubstituicao = {61 - d, 111}, .produtos = {61 - d, 141}, .frete = {64 - d, 23},
          .seguro = {64 - d, 52}, .despesas = {64 - d, 83}, .ipi = {64 - d, 111}, .total = {64 - d, 141},
          .transportadora = {68 - d, 12}, .tipoFrete = {68 - d, colunaTipoFrete}, .placa = {68 - d, colunaPlaca},
          .cgc = {68 - d, 133}, .endereco = {71 - dCarrier2, 12}, .cidade = {71 - dCarrier2, 87},
          .uf = {71 - dCarrier2, 127}, .inscricao = {71 - dCarrier2, 133}, .volumes = {73 - d, 15},
          .especie = {73 - d, 28}, .pesoBruto = {73 - d, 120}, .pesoLiquido = {73 - d, 141},
          .fontePlaca = FonteImpressao::Comprimir12};
}
// Sarvik's carrier address line is four lines higher than Istrane's, its other boxes three.
constexpr std::array<LugaresFecho, 2> kLugaresFecho{{fecho(0, 99, 104, 0), fecho(3, 102, 107, 4)}};

constexpr comum::ColunasResumo tabelaIcms(int linhaCabecalho) {
  return {.primeiraLinha = linhaCabecalho + 1, .natureza = 98, .base = 104, .observacao = 117,
          .larguraObservacao = 22, .imposto = 135, .aliquota = 152,
          .cabecalho = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
          .linhaCabecalho = linhaCabecalho, .colunaCabecalho = 97};
}

// ---- the layout ----------------------------------------------------------------------------------------------------

struct IstraneSarvik;
void imprime(DocumentoNotaAvulsa& doc, const IstraneSarvik& L);

// The invoice query without the exit time, the issuing company and the substitution columns; the items with their
// own unit code (the model's items query with that one change, as Tolvern's form reads it).
struct IstraneSarvik {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_sem_empresa", .itens = "itens_nota_avulsa_tolvern"};
  void (*blocos)(DocumentoNotaAvulsa&, const IstraneSarvik&) = imprime;
  Mapa cabecalho;
  Parcelas parcelas;
  CorpoNotaAvulsa corpo;
  Mapa fecho;
  int linhaAdicionais;
  comum::ColunasResumo tabelaIcms;
  ListaNcm ncm;
};

constexpr Fatiado kAdicionais{12, 70, 6};

void imprime(DocumentoNotaAvulsa& doc, const IstraneSarvik& L) {
  ImprimeMapa(doc, L.cabecalho);
  ImprimeParcelas(doc, L.parcelas);
  ImprimeCorpo(doc, L.corpo);
  ImprimeMapa(doc, L.fecho);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), kAdicionais, L.linhaAdicionais);
  ImprimeTabelaIcms(doc, L.tabelaIcms);
  ImprimeNcm(doc, L.ncm);
}

constexpr Geometria kGeometria{.linhas = 100, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20};

constexpr auto kCabecalhoIstrane = cabecalho(kIstrane);
constexpr auto kCabecalhoSarvik = cabecalho(kSarvik);
constexpr auto kParcelaIstrane = parcela(26);
constexpr auto kParcelaSarvik = parcela(23);
constexpr auto kFechoIstrane = Fecho(kLugaresFecho[kIstrane], kFormato);
constexpr auto kFechoSarvik = Fecho(kLugaresFecho[kSarvik], kFormato);

const LayoutNotaAvulsa<IstraneSarvik> kIstraneLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, IstraneSarvik{
    .cabecalho = kCabecalhoIstrane,
    .parcelas = {0, kLugaresParcela, kParcelaIstrane, kParcelaIstrane},
    .corpo = corpo(35),
    .fecho = kFechoIstrane,
    .linhaAdicionais = 79,
    .tabelaIcms = tabelaIcms(78),
    .ncm = {85, {91, 107, 123, 139}},
});
const LayoutNotaAvulsa<IstraneSarvik> kSarvikLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, IstraneSarvik{
    .cabecalho = kCabecalhoSarvik,
    .parcelas = {0, kLugaresParcela, kParcelaSarvik, kParcelaSarvik},
    .corpo = corpo(32),
    .fecho = kFechoSarvik,
    .linhaAdicionais = 76,
    .tabelaIcms = tabelaIcms(75),
    .ncm = {82, {91, 107, 123, 139}},
});

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<IstraneSarvik>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);  // refuses a missing owner or report first
  Executa(doc, ComDesvio(layout, DesvioNotaAvulsa(kDesvios)), owner, printer);
}

engine::RegistroLayout registro(const LayoutNotaAvulsa<IstraneSarvik>& layout) {
  const IstraneSarvik& L = layout.familia;
  return RegistroDaAvulsa(layout, {{"cabecalho", L.cabecalho},
                                   {"parcela", L.parcelas.esquerda},
                                   {"item", L.corpo.item, Linhas::DaBase},
                                   {"fecho", L.fecho}});
}

}  // namespace

void ImpressaoNotaAvulsaIstrane(TComponent* owner, TRDprint* printer) { executa(owner, printer, kIstraneLayout); }
void ImpressaoNotaAvulsaSarvik(TComponent* owner, TRDprint* printer) { executa(owner, printer, kSarvikLayout); }

engine::RegistroLayout standalone::RegistroIstrane() {
  return registro(kIstraneLayout);
}
engine::RegistroLayout standalone::RegistroSarvik() { return registro(kSarvikLayout); }

}  // namespace vorna
