// Rulmet's standalone invoices: printed only after the host's print confirmation and always into the preview (its
// print button prints the form), on the host's component as it stands (the form sets no page settings: the host's
// invoice printer design, 72 lines by 170 columns at 20 cpi, holds column 159 and line 69), numbered from the sequence
// while controla_formulario is 0, over as many sheets as the items need, with a foot that carries either the freight
// service's ICMS retention or the invoice's ICMS table, as the company's parameters say.
//
// The sheets: 14 counted lines from line 28 (an item and each further slice of its description), 13 under the
// "DE TRANSPORTE" line of a continuation sheet; the rows are counted first, and a sheet is left only while that count
// and the slices so far pass 14. A slice that finds its sheet full goes on the next one without taking a place there.
// A sheet left shows "A TRANSPORTAR" under its last line, asterisks in the totals boxes and the number in the stub.
// Every statement of the form carries its tag in its own text.
#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/textos_rulmet.h"
#include "printing/engine/fatias.h"
#include "printing/engine/leitura.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;
using namespace asteriscos;

// The customer's own companies: 6 prints its ICMS summary (the statement names it), 60 the order number.
constexpr const char* kEmpresaPedido = "60";

constexpr const char* kParametros = "ParametrosRulmet";
constexpr int kMarcaRetemIcms = 1;  // the company keeps its own ICMS beside a substitution ("SOAP")
constexpr int kColunaTexto = 10;
constexpr const char* kMascaraAliquota = "##0.00";
constexpr const char* kMascaraPeso = "#,###,###.000";

// ---- rules -------------------------------------------------------------------------------------------------------

// A company without a parameter row reads 0 for each value.
double parametro(Documento& doc, const char* coluna) {
  TQuery& q = doc.Consulta(kParametros);
  return q.IsEmpty() ? 0 : q.FieldByName(coluna).AsFloat();
}
bool imprimeTipoNota(Documento& doc) {
  const double tipo = parametro(doc, "IMPRIME_TIPO_NOTA");
  return tipo == 1 || tipo == 3;
}
bool comIpi(Documento& doc) { return parametro(doc, "IMPRIME_IPI_NOTA") == 1; }
bool semIpi(Documento& doc) { return !comIpi(doc); }

// "ISENTO" for a person without a rural property; the registration (the property's, for one) otherwise.
std::optional<std::string> inscricao(Documento& doc, const char*) {
  if (doc.S("TIPO_PESSOA") == "F" && doc.Nulo("ID_PROPRIEDADE_RURAL")) return std::string("ISENTO");
  return doc.S("INSCRICAO_CLIENTE");
}

// With a substitution the ICMS boxes show none of the invoice's own ICMS, unless its company keeps it.
std::optional<std::string> icmsProprio(Documento& doc, const char* coluna) {
  if (doc.N("BASE_ICMS_SUBSTITUICAO") > 0 && !doc.Trabalho().marca(kMarcaRetemIcms)) return std::string("0,00");
  return FormatFloat(kMascaraValor, doc.N(coluna));
}

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(inscricao),
                               .frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = "###.000"};

constexpr Campo kNumero{.linha = 7, .coluna = 148, .dado = Numero(), .mascara = kMascaraNumeroNota,
                        .fonte = FonteImpressao::Expandido};
constexpr Campo kTopo[] = {{.linha = 8, .coluna = 105, .dado = Lit("XX"), .condicao = Se(imprimeTipoNota)}, kNumero};
constexpr LugaresCliente kCliente{.natureza = {14, 5}, .cfop = {14, 48}, .nome = {17, 5}, .documento = {17, 115},
    .emissao = {17, 150}, .endereco = {19, 5}, .bairro = {19, 85}, .cep = {19, 128}, .saida = {19, 150},
    .cidade = {21, 5}, .fone = {21, 70}, .uf = {21, 98}, .inscricao = {21, 120},
    .fonteNatureza = FonteImpressao::Comprimir17};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormato));

// The item row without the IPI columns (first places) and with them (second places).
enum FormaItem { kSemIpi = 0, kComIpi = 1 };
constexpr CampoFormas<2> kItem[] = {
    {Alinhado(0, Item("CODIGO_PRODUTO"), nullptr, 7), {{{0, 5}, {0, 5}}}},
    {Alinhado(0, Item("PESO"), kMascaraPeso, 12), {{{0, 77}, {0, 70}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 92}, {0, 86}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 97}, {0, 92}}}},
    {Alinhado(0, Item("QUANTIDADE"), kMascaraQuantidade, 7), {{{0, 105}, {0, 95}}}},
    {Alinhado(0, Item("VALOR_UNITARIO"), kMascaraValor, 10), {{{0, 121}, {0, 103}}}},
    {Alinhado(0, Item("VALOR_TOTAL"), kMascaraValor, 10), {{{0, 147}, {0, 127}}}},
    {{.dado = Item("ICMS"), .mascara = kMascaraAliquota}, {{{0, 159}, {0, 142}}}},
    {{.dado = Item("IPI"), .mascara = kMascaraAliquota}, {{{}, {0, 148}}}},
    {{.dado = Item("IPI_VALOR"), .mascara = kMascaraAliquota, .largura = 8, .ajuste = Ajuste::AlignRight},
     {{{}, {0, 154}}}},
};
constexpr auto kItemSemIpi = NaForma(kItem, kSemIpi);
constexpr auto kItemComIpi = NaForma(kItem, kComIpi);
// The cleaned description in slices of 53 at column 15, at most four.
constexpr Fatiado kDescricao{15, 53, 4};

// The totals boxes of a sheet the invoice leaves, one text per group, and the number in the stub.
constexpr Campo kFolha[] = {
    Texto(45, 26, k6), Texto(45, 60, k6), Texto(45, 90, k6), Texto(45, 120, k6),
    Texto(45, 148, k6), Texto(47, 26, k6), Texto(47, 60, k6), Texto(47, 90, k6),
    Texto(47, 120, k6), Texto(47, 148, k6), Texto(50, 9, k16), Texto(50, 94, k2),
    Texto(50, 103, k8), Texto(50, 138, k8), Texto(52, 9, k16), Texto(52, 79, k16),
    Texto(52, 122, k3), Texto(52, 138, k9), Texto(54, 20, k3), Texto(54, 34, k5),
    Texto(54, 130, k7), Texto(54, 152, k7),
    {.linha = 68, .coluna = 107, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

constexpr Quebra kQuebra = Transporta(kContadosAntes, {.areas = {{{.linhaInicial = 27,
                                                                     .limite = 14,
                                                                     .aTransportar = kATransportar,
                                                                     .deTransporte = kDeTransporte,
                                                                     .linhaContinuacao = 26}}},
                                                          .rodapeFolha = kFolha,
                                                          .cabecalhoFolha = kCabecalho});

// The foot of the last sheet: the ICMS boxes by the substitution rule, the substitution's ICMS and the IPI four
// columns further left on a form with the IPI columns.
using LF = LugaresFecho;
constexpr Propria<LF> kProprias[] = {
    {&LF::baseIcms, {.dado = PorRegra(icmsProprio, "BASE_ICMS")}},
    {&LF::icms, {.dado = PorRegra(icmsProprio, "IMPOSTO_ICMS")}},
    {&LF::icmsSubstituicao, ValorSe(Cab("IMPOSTO_ICMS_SUBSTITUICAO"), Se(comIpi))},
    {&LF::icmsSubstituicao, ValorSe(Cab("IMPOSTO_ICMS_SUBSTITUICAO"), Se(semIpi)), {45, 120}},
    {&LF::ipi, ValorSe(Cab("VALOR_TOTAL_IPI"), Se(comIpi))},
    {&LF::ipi, ValorSe(Cab("VALOR_TOTAL_IPI"), Se(semIpi)), {47, 120}},
};
constexpr LugaresFecho kLugaresFecho{.baseIcms = {45, 26}, .icms = {45, 60}, .baseSubstituicao = {45, 85},
    .icmsSubstituicao = {45, 116}, .produtos = {45, 148}, .frete = {47, 26}, .seguro = {47, 60},
    .despesas = {47, 85}, .ipi = {47, 116}, .total = {47, 148}, .transportadora = {50, 9}, .tipoFrete = {50, 94},
    .placa = {50, 103}, .cgc = {50, 138}, .endereco = {52, 9}, .cidade = {52, 79}, .uf = {52, 122},
    .inscricao = {52, 138}, .volumes = {54, 20}, .especie = {54, 34}, .pesoBruto = {54, 130},
    .pesoLiquido = {54, 152}, .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .proprias = kProprias};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

constexpr Campo kTituloTabelaIcms[] = {{57, kColunaTexto, Lit(comum::kTituloTabelaIcms)}};
constexpr comum::ColunasResumo kTabelaIcmsRulmet{.primeiraLinha = 58, .natureza = 10, .base = 19, .observacao = 32,
                                                 .larguraObservacao = 22, .imposto = 57, .aliquota = 74};

constexpr Fatiado kAdicionais{1, 80, 4};
constexpr int kLinhaAdicionais = 61;

constexpr Campo kCanhoto[] = {
    {.linha = 68, .coluna = 107, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
    {.linha = 69, .coluna = 115, .dado = Cab("SEQUENCIAL_PEDIDO"), .prefixo = "Pedido No. - ",
     .condicao = SeIgual(Cab("CODIGO_EMPRESA"), kEmpresaPedido)},
};

// ---- the invoice -------------------------------------------------------------------------------------------------

struct FormaRulmet {
  NotaAvulsa nota;
  Quebra quebra = kQuebra;
};

// The body observation: over 120 characters, 1-150 on line 41 and 151-450 on line 42; else all of it on 41.
void observacaoCorpo(DocumentoNotaAvulsa& doc) {
  const std::string texto = JoinLines(doc.S("OBSERVACOES_CORPO"));
  if (texto.empty()) return;
  if (Length(texto) <= 120) {
    doc.Imp(41, 9, texto);
    return;
  }
  doc.Imp(41, 9, Copy(texto, 1, 150));
  const std::string resto = Copy(texto, 151, 300);
  if (!resto.empty()) doc.Imp(42, 9, resto);
}

// The retention lines when the company's parameters ask for them, else the ICMS table from line 58 (as many rows
// as the invoice has).
void blocoIcms(DocumentoNotaAvulsa& doc) {
  constexpr Parametro kEmpresa[] = {{"codigo_empresa", Cab("CODIGO_EMPRESA")}};
  auto q = Abre(doc, {.instrucao = "parametros_base_frete", .parametros = kEmpresa});
  const double percentual = q->IsEmpty() ? 0 : q->FieldByName("percentual_base").AsFloat();
  const double imprimeFrete = q->IsEmpty() ? 0 : q->FieldByName("imprime_frete_nota").AsFloat();
  q.reset();
  if (percentual > 0 && imprimeFrete == 1) {
    const double frete = doc.N("FRETE");
    const double base = frete * percentual / 100;
    doc.Imp(57, kColunaTexto, comum::kTituloConvenio);
    doc.Imp(58, kColunaTexto, comum::LinhaRetencao(comum::kRotuloValorPrestacao, frete));
    doc.Imp(59, kColunaTexto, comum::LinhaRetencao(comum::kRotuloBaseRetencao, base));
    doc.Imp(60, kColunaTexto, comum::LinhaRetencao(comum::kRotuloIcmsRetido, doc.N("aliquota_frete") * base / 100));
    doc.Imp(61, kColunaTexto, std::string(comum::kResponsavelIcms) + ".");
    return;
  }
  ImprimeMapa(doc, kTituloTabelaIcms);
  TQuery& tabela = doc.AbreConsulta(kTabelaIcms, Sql("icms_nota_avulsa_rulmet"), "SEQUENCIAL_NOTA_SAIDA");
  comum::ImprimeResumoIcms(doc, tabela, kTabelaIcms, kTabelaIcmsRulmet);
}

void imprime(DocumentoNotaAvulsa& doc, const FormaRulmet& f) {
  doc.AbreConsulta(kParametros, Sql("parametros_tipo_ipi_nota"), "CODIGO_EMPRESA", doc.N("CODIGO_EMPRESA"));
  doc.Trabalho().defineMarca(kMarcaRetemIcms, comum::RetemIcmsProprio(doc.N("CODIGO_EMPRESA")));
  ImprimeMapa(doc, kCabecalho);
  AbreItensDaNota(doc, f.nota);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeItensTransportados(
      doc, corpo, {.item = comIpi(doc) ? Mapa(kItemComIpi) : Mapa(kItemSemIpi), .descricao = kDescricao});
  observacaoCorpo(doc);
  ImprimeMapa(doc, kFecho);
  blocoIcms(doc);
  int linha = kLinhaAdicionais;
  // The additional observations from line 61 in slices of 80; the lines below follow their last slice.
  if (!doc.Nulo("OBSERVACOES_ADICIONAIS")) {
    const std::string adicionais = JoinLines(doc.S("OBSERVACOES_ADICIONAIS"));
    ImprimeFatias(doc, adicionais, kAdicionais, kLinhaAdicionais);
    const auto fatias = static_cast<int>(Fatias(adicionais, kAdicionais.largura, kAdicionais.fatias).size());
    if (fatias > 1) linha += fatias - 1;
  }
  if (const auto resumo = comum::ResumoIcmsEmpresa6(doc.N("SEQUENCIAL_NOTA_SAIDA")))
    doc.Imp(++linha, kColunaTexto, *resumo);
  doc.Imp(++linha, kColunaTexto, comum::kCanhotoRulmet);
  ImprimeMapa(doc, kCanhoto);
}

// The confirmation before anything, the main query once the report is open in preview on the component's own
// settings, the sequence's next number (tagged) while controla_formulario is 0, the form's post-print block.
constexpr Run runRulmet() {
  Run run = kRunNotaControlada;
  run.aplicaGeometria = false;
  run.geometria = {.linhas = 72, .colunas = 170, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20};
  run.selecao = MomentoSelecao::ComRelatorioAberto;
  run.numeracao.etiqueta = "/*PRG# 4453*/";
  run.sempreEmPreview = true;
  return run;
}

constexpr LayoutNotaAvulsa<FormaRulmet> kRulmet{
    .run = runRulmet(),
    .familia = {.nota = {.notas = "cabecalho_nota_avulsa_rulmet",
                         .itens = "itens_nota_avulsa_rulmet",
                         .atualiza = "atualiza_nota_avulsa_rulmet"}},
    .seleciona = SelecionaNotaAvulsa<FormaRulmet>,
    .imprime = imprime,
};

}  // namespace

void ImpressaoNotaAvulsaRulmet(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, nullptr);
  Executa(doc, kRulmet);
}

engine::RegistroLayout standalone::RegistroRulmet() {
  return RegistroDaAvulsa(kRulmet, {{"cabecalho", kCabecalho},
                                    {"item sem IPI", kItemSemIpi, Linhas::DaBase},
                                    {"item com IPI", kItemComIpi, Linhas::DaBase},
                                    {"fecho", kFecho},
                                    {"titulo da tabela de ICMS", kTituloTabelaIcms},
                                    {"canhoto", kCanhoto}});
}

}  // namespace vorna
