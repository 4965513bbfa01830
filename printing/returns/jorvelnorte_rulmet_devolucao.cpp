// The JorvelNorte and Rulmet return forms: 66 by 166 and 72 by 170 at 6 lines and 20 characters per inch, Rulmet
// always to the preview, printed once the host's print confirmation says yes (no set-up dialog). One layout with two
// sets of places: JorvelNorte's form (0) and Rulmet's (1), which has no product-code column and fills the
// tax-substitution boxes. While the configuration's controla_formulario is 0, a return whose entry invoice is not yet
// printed takes its company's next number under the sequence lock, which holds until the status block's COMMIT.
// Every return is one sheet: the items run from the item area on, one line each, past it when there are more. The
// entry invoice's ICMS rows print as a table below the label. The status test reads the entry invoice's status:
// JorvelNorte passes "I" and "C" over, Rulmet only "I".
#include <string>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/engine/leitura.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

enum Forma : std::size_t { kFormaJorvelNorte, kFormaRulmet };

constexpr const char* kConsultaImposto = "ImpostoEntrada";

// ---- rules ---------------------------------------------------------------------------------------------------

// The number as its plain digits.
std::optional<std::string> NumeroSimples(Documento& doc, const char*) { return FloatToText(doc.Trabalho().Numero); }

// The observation on two lines: a text of up to 120 characters whole on the first; a longer one by its characters
// 1-150 on the first and 151-450 on the second.
std::string observacao(Documento& doc) { return JoinLines(doc.S("OBSERVACAO")); }
std::optional<std::string> ObservacaoPrimeira(Documento& doc, const char*) {
  const std::string t = observacao(doc);
  return Length(t) > 120 ? Copy(t, 1, 150) : t;
}
std::optional<std::string> ObservacaoSegunda(Documento& doc, const char*) {
  const std::string t = observacao(doc);
  if (Length(t) <= 150) return std::nullopt;
  return Copy(t, 151, 300);
}

// ---- the form ------------------------------------------------------------------------------------------------

constexpr Campo kNumero{.dado = PorRegra(NumeroSimples), .fonte = FonteImpressao::Expandido};
constexpr Campo kNatureza = Primeiros(0, Cab("DESCRICAO_NATUREZA_OPERACAO"), 40);
constexpr Campo kNaturezaComprimida{.dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 40,
                                    .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir17};

//                                                                         JorvelNorte   Rulmet
constexpr CampoFormas<2> kCabecalho[] = {
    {{.dado = Lit("XX")},                                                  {{{2, 101}, {8, 119}}}},
    {kNumero,                                                              {{{2, 145}, {7, 144}}}},
    {kNaturezaComprimida,                                                  {{{7, 2}, {}}}},
    {kNatureza,                                                            {{{}, {14, 8}}}},
    {{.dado = Cab("CODIGO_NATUREZA_OPERACAO")},                            {{{7, 51}, {14, 52}}}},
    {{.dado = Cab("RAZAO_SOCIAL_CLIENTE")},                                {{{10, 2}, {17, 9}}}},
    {{.dado = PorRegra(DocumentoClienteDevolucao)},                        {{{10, 110}, {17, 115}}}},
    {{.dado = Cab("DATA_EMISSAO")},                                        {{{10, 145}, {17, 150}}}},
    {{.dado = Cab("ENDERECO_CLIENTE")},                                    {{{12, 2}, {19, 9}}}},
    {{.dado = Cab("BAIRRO_CLIENTE")},                                      {{{12, 90}, {19, 89}}}},
    {{.dado = Cab("CEP_CLIENTE")},                                         {{{12, 123}, {19, 128}}}},
    {{.dado = Cab("DATA_ENTRADA")},                                        {{{12, 145}, {19, 150}}}},
    {{.dado = Cab("CIDADE_CLIENTE")},                                      {{{14, 2}, {21, 9}}}},
    {{.dado = Cab("FONE_CLIENTE")},                                        {{{14, 64}, {21, 70}}}},
    {{.dado = Cab("UF_CLIENTE")},                                          {{{14, 94}, {21, 98}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_CLIENTE")},                          {{{14, 110}, {21, 120}}}},
};

// A product row at the row's line.
constexpr CampoFormas<2> kProduto[] = {
    {Alinhado(0, Item("CODIGO_PRODUTO"), kMascaraProduto, 7),             {{{0, 2}, {}}}},
    {Primeiros(0, Item("DESCRICAO_PRODUTO"), 53),                         {{{0, 11}, {0, 18}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},                        {{{0, 86}, {0, 91}}}},
    {Primeiros(0, Item("CODIGO_UNIDADE_MEDIDA"), 3),                      {{{0, 91}, {0, 97}}}},
    {Alinhado(0, Item("QUANTIDADE"), kMascaraQuantidade, 7),              {{{0, 97}, {0, 100}}}},
    {Alinhado(0, Item("PESO"), kMascaraPesoProdutoDevolucao, 12),            {{{0, 105}, {0, 70}}}},
    {Alinhado(0, Item("VALOR_UNITARIO"), kMascaraValor, 10),              {{{0, 117}, {0, 108}}}},
    {Alinhado(0, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),         {{{0, 138}, {0, 135}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem},    {{{0, 157}, {}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaResumo},  {{{}, {0, 156}}}},
};

// The observation, totals, carrier, volumes, the entry-tax label and the number again.
constexpr CampoFormas<2> kFecho[] = {
    {{.dado = PorRegra(ObservacaoPrimeira)},                               {{{36, 11}, {41, 9}}}},
    {{.dado = PorRegra(ObservacaoSegunda)},                                {{{37, 11}, {42, 9}}}},
    {Valor(0, 0, Cab("BASE_ICMS")),                                        {{{40, 12}, {45, 26}}}},
    {Valor(0, 0, Cab("IMPOSTO_ICMS")),                                     {{{40, 44}, {45, 60}}}},
    {{.dado = Lit("0,00")},                                                {{{40, 80}, {}}}},
    {{.dado = Lit("0,00")},                                                {{{40, 110}, {}}}},
    {Valor(0, 0, Cab("BASE_ICMS_SUBSTITUICAO")),                           {{{}, {45, 90}}}},
    {Valor(0, 0, Cab("IMPOSTO_ICMS_SUBSTITUICAO")),                        {{{}, {45, 120}}}},
    {Valor(0, 0, Cab("TOTAL_PRODUTOS")),                                   {{{40, 138}, {45, 148}}}},
    {Valor(0, 0, Cab("FRETE")),                                            {{{42, 12}, {47, 26}}}},
    {{.dado = Lit("0,00")},                                                {{{42, 44}, {47, 60}}}},
    {Valor(0, 0, Cab("DESPESAS_ACESSORIAS")),                              {{{42, 80}, {47, 90}}}},
    {Valor(0, 0, Cab("VALOR_TOTAL_IPI")),                                  {{{42, 110}, {47, 120}}}},
    {Valor(0, 0, Cab("VALOR_TOTAL")),                                      {{{42, 138}, {47, 148}}}},
    {{.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA")},                         {{{45, 4}, {50, 9}}}},
    {{.dado = Cab("TIPO_FRETE")},                                          {{{45, 94}, {50, 92}}}},
    {{.dado = Cab("PLACA_VEICULO"), .fonte = FonteImpressao::Comprimir12}, {{{45, 103}, {50, 103}}}},
    {{.dado = Cab("CGC_TRANSPORTADORA")},                                  {{{45, 128}, {50, 138}}}},
    {{.dado = Cab("ENDERECO_TRANSPORTADORA")},                             {{{47, 4}, {52, 9}}}},
    {{.dado = Cab("CIDADE_TRANSPORTADORA")},                               {{{47, 82}, {52, 79}}}},
    {{.dado = Cab("UF_TRANSPORTADORA")},                                   {{{47, 120}, {52, 122}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")},                           {{{47, 128}, {52, 138}}}},
    {{.dado = Cab("QUANTIDADE_VOLUMES")},                                  {{{49, 15}, {54, 20}}}},
    {{.dado = Cab("ESPECIE_VOLUMES")},                                     {{{49, 34}, {54, 34}}}},
    {{.dado = Cab("PESO_BRUTO"), .mascara = "###.000"},                    {{{49, 116}, {54, 130}}}},
    {{.dado = Cab("PESO_LIQUIDO"), .mascara = "###.000"},                  {{{49, 142}, {54, 152}}}},
    {{.dado = Lit("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")},
                                                                           {{{52, 4}, {57, 10}}}},
    {kNumero,                                                              {{{61, 142}, {68, 107}}}},
};

// The entry invoice's ICMS rows below the label, without limit.
constexpr comum::ColunasResumo kImpostos[] = {
    {.primeiraLinha = 53, .natureza = 4, .base = 13, .observacao = 26, .larguraObservacao = 22, .imposto = 51,
     .aliquota = 68, .colunaImposto = "IMPOSTO_CREDITADO"},
    {.primeiraLinha = 58, .natureza = 10, .base = 19, .observacao = 32, .larguraObservacao = 22, .imposto = 57,
     .aliquota = 74, .colunaImposto = "IMPOSTO_CREDITADO"},
};

template <Forma F>
void imprimeImpostos(DocumentoDevolucao& doc, const Devolucao&) {
  constexpr Parametro kEntrada[] = {{"SEQUENCIAL_NOTA_ENTRADA", Cab("SEQUENCIAL_NOTA_ENTRADA")}};
  TQuery& q = doc.NovaConsulta(kConsultaImposto, Sql("imposto_entrada_devolucao"));
  Reabre(doc, q, kConsultaImposto, kEntrada);
  comum::ImprimeResumoIcms(doc, q, kConsultaImposto, kImpostos[F]);
}

// One sheet, whatever the number of items: an area that never fills.
constexpr Quebra quebra(int linhaInicial) {
  return Transporta(kPorLinhas, {.areas = {{{.linhaInicial = linhaInicial}}}});
}

// The status test: JorvelNorte passes a printed or cancelled entry invoice over, Rulmet only a printed one.
constexpr const char* kImpressa[] = {"I"};
constexpr std::span<const char* const> kSemBloco[] = {kImpressaOuCancelada, kImpressa};

constexpr Geometria kGeometrias[] = {
    {.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .gerenciadorDoHost = true},
    {.linhas = 72, .colunas = 170, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .gerenciadorDoHost = true,
     .preview = true},
};

struct Mapas {
  MapaForma<std::size(kCabecalho)> cabecalho;
  MapaForma<std::size(kProduto)> produto;
  MapaForma<std::size(kFecho)> fecho;
};
constexpr Mapas mapas(Forma f) { return {NaForma(kCabecalho, f), NaForma(kProduto, f), NaForma(kFecho, f)}; }
constexpr Mapas kMapas[] = {mapas(kFormaJorvelNorte), mapas(kFormaRulmet)};

constexpr ConsultasDevolucao kConsultas[] = {
    {.cabecalho = "cabecalho_devolucao_jorvelnorte",
     .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_jorvelnorte",
     .itens = "itens_devolucao_jorvelnorte"},
    {.cabecalho = "cabecalho_devolucao_rulmet",
     .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_rulmet",
     .itens = "itens_devolucao_jorvelnorte"},
};

template <Forma F>
constexpr LayoutDevolucao forma() {
  const Mapas& m = kMapas[F];
  LayoutDevolucao layout = FormaDevolucao(kGeometrias[F], {.consultas = kConsultas[F],
                                                           .cabecalho = m.cabecalho,
                                                           .primeiraLinhaCorpo = F == kFormaJorvelNorte ? 22 : 28,
                                                           .produto = m.produto,
                                                           .quebra = quebra(F == kFormaJorvelNorte ? 21 : 27),
                                                           .fecho = m.fecho,
                                                           .observacao = ObservacaoDevolucao::Nenhuma,
                                                           .abertura = AberturaDevolucao::ConfirmaImpressao,
                                                           .situacaoTestada = SituacaoTestada::DaEntrada,
                                                           .numero = NumeroDevolucao::DaRun,
                                                           .blocos = imprimeImpostos<F>});
  layout.run.escrita.situacoesImpressas = kSemBloco[F];
  // The number from the sequence while controla_formulario is 0; a new number the status block will not record is
  // recorded on the sequence at once (its commit ends the lock).
  layout.run.regra = RegraNumero::ControlaFormulario;
  layout.run.emTransacao = {.colunaSituacao = "SITUACAO",
                            .colunaNumero = "NOTA_ENTRADA",
                            .semJanela = true,
                            .colunaBloco = "SITUACAO",
                            .situacoesSemBloco = kSemBloco[F],
                            .avanco = "avanca_sequencia_devolucao"};
  return layout;
}

constexpr LayoutDevolucao kJorvelNorte = forma<kFormaJorvelNorte>();
constexpr LayoutDevolucao kRulmet = forma<kFormaRulmet>();

void imprime(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout) {
  DocumentoDevolucao doc(dono, rd, layout.familia);
  engine::Executa(doc, layout);
}

}  // namespace

RegistroLayout RegistroDevolucaoJorvelNorte() {
  return RegistroDaDevolucao(kJorvelNorte);
}
RegistroLayout RegistroDevolucaoRulmet() { return RegistroDaDevolucao(kRulmet); }

}  // namespace returns

void ImpressaoNotaDevolucaoJorvelNorte(TComponent* dono, TRDprint* rd) {
  returns::imprime(dono, rd, returns::kJorvelNorte);
}
void ImpressaoNotaDevolucaoRulmet(TComponent* dono, TRDprint* rd) { returns::imprime(dono, rd, returns::kRulmet); }

}  // namespace vorna
