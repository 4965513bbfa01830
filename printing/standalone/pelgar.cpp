// Pelgar's standalone invoices, on its continuous form of 66 lines by 166 columns at 12 cpi. The run: the geometry
// (lines per inch, preview, port and spooler as the component has them), Abrir and the set-up dialog (a cancel reads
// nothing), the invoice query, then per invoice its number, taken with its printed status, its UF and its titles
// and the company's sequence in one committed transaction before anything of it prints (controla_formulario 0 and
// not yet "I"; otherwise the stored number), its sheets, and the mark "I" committed after them (in preview too).
//
// The body runs from line 22, 13 body lines a sheet (item rows, their description slices and their product
// observations); a longer invoice goes on over further sheets with "A TRANSPORTAR" and the carried total under the
// last body line, the foot's boxes voided with asterisks and the number at the stub, then the next sheet's header
// without state registration and instalments and "DE TRANSPORTE" on line 22 once the carried total is above 0. The
// last sheet carries the body observation, the totals, the carrier and volumes, and at the foot either the
// additional observations or, for an invoice of a product whose material is batch-controlled, the packaging
// declaration.
#include <optional>
#include <string>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/sql.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kTag = "/*PRG #6418*/";
constexpr const char* kNumeraNota = "NumeraNota";
constexpr const char* kMarcaImpressa = "MarcaImpressa";
constexpr const char* kSqlTitulos = "titulos_nota_avulsa_numero";
constexpr int kLote = 0;  // Trabalho mark: an item of a batch-controlled material with a product observation

constexpr const char* kMascaraPeso = "###.000";

// ---- the header: the first sheet's, and the continuation sheets' ---------------------------------------------------

constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(InscricaoFormatada, kTag),
                               .frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = kMascaraPeso};

constexpr Campo kMarca[] = {{2, 63, Lit("XX")}};
constexpr LugaresCliente kCliente{.natureza = {7, 1}, .cfop = {7, 33}, .nome = {10, 2}, .documento = {10, 63},
    .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 86},
    .cidade = {14, 2}, .fone = {14, 45}, .uf = {14, 59}, .inscricao = {14, 63}, .larguraNatureza = 25};
constexpr auto kCabecalho = Junta(ComoMapa(kMarca), Cliente(kCliente, kFormato));

constexpr Campo kTopoContinuacao[] = {
    {2, 63, Lit("XX")},
    {2, 86, Numero(), kMascaraNumeroNota},
    {.linha = 7, .coluna = 1, .dado = PorRegra(NaturezaComCodigo), .largura = 25, .ajuste = Ajuste::Corta},
};
constexpr LugaresCliente kClienteContinuacao{.cfop = {7, 33}, .nome = {10, 2}, .documento = {10, 63},
    .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 86},
    .cidade = {14, 2}, .fone = {14, 45}, .uf = {14, 59}};
constexpr auto kCabecalhoContinuacao = Junta(ComoMapa(kTopoContinuacao), Cliente(kClienteContinuacao, kFormato));

// ---- instalments: the first four, two to a side ----------------------------------------------------------------------

constexpr Campo kParcelaEsquerda[] = {
    {0, 2, Consulta(kParcelas, "NUMERO_TITULO")},
    {0, 17, Consulta(kParcelas, "DATA_VENCIMENTO")},
    {0, 31, Consulta(kParcelas, "VALOR"), kMascaraValor, 15, Ajuste::PadLeftSpaces},
};
constexpr Campo kParcelaDireita[] = {
    {0, 50, Consulta(kParcelas, "NUMERO_TITULO")},
    {0, 65, Consulta(kParcelas, "DATA_VENCIMENTO")},
    {0, 78, Consulta(kParcelas, "VALOR"), kMascaraValor, 15, Ajuste::PadLeftSpaces},
};
constexpr comum::LugarParcela kLugaresParcela[] = {{0}, {1}, {0, true}, {1, true}};

// ---- the item row ----------------------------------------------------------------------------------------------------

constexpr Campo kItem[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = SeNaoNulo()},
    {0, 48, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 52, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 53, Item("QUANTIDADE"), "00#.###", 7, Ajuste::PadLeftSpaces},
    {0, 65, Item("VALOR_UNITARIO"), "###,##0.0000", 8, Ajuste::PadLeftSpaces},
    {0, 79, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 94, Item("ICMS"), "#0"},
};

// ---- the foot: totals, carrier and volumes; their voided twin and the stub number on a sheet that is left ------------

constexpr LugaresFecho kLugaresFecho{.baseIcms = {42, 8}, .icms = {42, 24}, .baseSubstituicao = {42, 50},
    .icmsSubstituicao = {42, 70}, .produtos = {42, 82}, .frete = {44, 8}, .seguro = {44, 24}, .despesas = {44, 50},
    .ipi = {44, 70}, .total = {44, 82}, .transportadora = {47, 4}, .tipoFrete = {47, 58}, .placa = {47, 60},
    .cgc = {47, 75}, .endereco = {49, 4}, .cidade = {49, 48}, .uf = {49, 71}, .inscricao = {49, 75},
    .volumes = {51, 10}, .especie = {51, 20}, .pesoBruto = {51, 72}, .pesoLiquido = {51, 85}};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

using namespace asteriscos;
using F = LugaresFecho;
constexpr Asterisco<F> kAnulados[] = {
    {&F::baseIcms, k6}, {&F::icms, k6}, {&F::baseSubstituicao, k6}, {&F::icmsSubstituicao, k6}, {&F::produtos, k6},
    {&F::frete, k6}, {&F::seguro, k6}, {&F::despesas, k6}, {&F::ipi, k6}, {&F::total, k6},
    {&F::transportadora, k16}, {&F::tipoFrete, k3}, {&F::placa, k8}, {&F::cgc, k3},
    {&F::endereco, k16}, {&F::cidade, k16}, {&F::uf, k3}, {&F::inscricao, k9},
    {&F::volumes, k3}, {&F::especie, k5}, {&F::pesoBruto, k7}, {&F::pesoLiquido, k7},
};
constexpr Campo kCanhoto[] = {{63, 5, PorRegra(NumeroUltimosSeis)}};
constexpr auto kFolhaDeixada = Junta(Anulado(kLugaresFecho, kAnulados), ComoMapa(kCanhoto));

// ---- the body and its sheets -------------------------------------------------------------------------------------------

constexpr auto kDeTransportePelgar =
    RotuloTransporte({.rotulo = {0, 1}, .texto = "DE TRANSPORTE ..... ", .mascara = kMascaraValor});

// 13 body lines on a sheet, 12 under a brought-forward line, which prints once the carried total is above 0; a
// body whose last line fills a continuation sheet still goes on to one with only that line and the foot.
constexpr Quebra kQuebra{.estilo = EstiloQuebra::QuebraTransporte,
                         .transporte = {.areas = {{{.linhaInicial = 21,
                                                    .limite = 13,
                                                    .aTransportar = kATransportar,
                                                    .deTransporte = kDeTransportePelgar,
                                                    .quandoDeTransporte = Quando::ComTotal}}},
                                        .quebraNoFim = true,
                                        .rodapeFolha = kFolhaDeixada,
                                        .cabecalhoFolha = kCabecalhoContinuacao}};

constexpr ItensTransportados kItens{.item = kItem,
                                    .descricao = {7, 36, 5},
                                    .colunaObservacao = "OBSERVACAO",
                                    .colunaObs = 7,
                                    .primeira = 55,
                                    .segunda = 100,
                                    .fonteObs = FonteImpressao::Comprimir17};

constexpr Fatiado kObservacaoCorpo{7, 90, 4};
constexpr int kLinhaObservacaoCorpo = 36;
constexpr Fatiado kAdicionais{1, 42, 4, 0, FonteImpressao::Comprimir12};
constexpr int kLinhaRodape = 54;

// ---- the run's steps -----------------------------------------------------------------------------------------------------

// An item whose material is controlled by batch and validity asks for the packaging declaration, once it has a
// product observation.
bool comLote(DocumentoNotaAvulsa& doc) {
  TQuery& itens = doc.Itens();
  bool lote = false;
  for (itens.First(); !itens.Eof(); itens.Next())
    lote = lote || (!itens.FieldByName("OBSERVACAO").IsNull() &&
                    itens.FieldByName("UTILIZA_LOTE_VALIDADE").AsString() == "S");
  return lote;
}

void imprimeRodape(DocumentoNotaAvulsa& doc) {
  if (doc.Trabalho().marca(kLote)) {
    doc.ImpF(kLinhaRodape, 2, common::DeclaracaoEmbalagem(), FonteImpressao::Comprimir17);
    return;
  }
  if (doc.Nulo("OBSERVACOES_ADICIONAIS")) return;
  const std::string adicionais = JoinLines(doc.S("OBSERVACOES_ADICIONAIS"));
  if (Length(adicionais) <= 42)
    doc.Imp(kLinhaRodape, 1, adicionais);
  else
    ImprimeFatias(doc, adicionais, kAdicionais, kLinhaRodape);
}

struct Pelgar {};

void seleciona(DocumentoNotaAvulsa& doc, const Pelgar&) {
  doc.RegistraConsulta(kNumeraNota, doc.ConsultaDoDono(Sql("numera_nota_avulsa_pelgar")));
  doc.RegistraConsulta(kMarcaImpressa, doc.ConsultaDoDono(Sql("marca_nota_avulsa_impressa_pelgar")));
  doc.AbreNotas(Sql("cabecalho_nota_avulsa_pelgar"));
}

void imprime(DocumentoNotaAvulsa& doc, const Pelgar&) {
  doc.AbreItens(Sql("itens_nota_avulsa_pelgar"));
  doc.Trabalho().defineMarca(kLote, comLote(doc));
  ImprimeMapa(doc, kCabecalho);
  ImprimeParcelas(doc, {.primeiraLinha = 17,
                        .lugares = kLugaresParcela,
                        .esquerda = kParcelaEsquerda,
                        .direita = kParcelaDireita,
                        .arquivo = kSqlTitulos});
  Corpo corpo(doc, kQuebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, kItens);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), kObservacaoCorpo, kLinhaObservacaoCorpo);
  ImprimeMapa(doc, kFecho);
  imprimeRodape(doc);
}

constexpr Parametro kParametrosNumera[] = {
    {"nota", Numero()},
    {"empresa", Cab("CODIGO_EMPRESA")},
    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
    {"UF", Cab("UF_CLIENTE"), TipoParametro::Texto},
};
constexpr Parametro kParametrosMarca[] = {{"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};

// The family's run (the Opraxe and Prevel forms share it): no host confirmation, the set-up dialog before the
// invoice query, one report for the run, the number in its own transaction, the mark after the sheets.
constexpr Run kRunPelgar{
    .selecao = MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .regra = RegraNumero::EmTransacao,
    .numeracao = {.etiqueta = kTag, .pelaConfiguracao = true},
    .blocoNumero = {.consulta = kNumeraNota, .parametros = kParametrosNumera},
    .escrita = {.bloco = {.consulta = kMarcaImpressa, .parametros = kParametrosMarca}, .emPreview = true},
};

constexpr Geometria kGeometria{
    .linhas = 66, .colunas = 166, .lpp = kLppDoComponente, .tamanhoPadrao = TamanhoFonte::Cpi12,
    .gerenciadorDoHost = true};

constexpr engine::Layout<DocumentoNotaAvulsa, Pelgar> kPelgar{
    .run = ComGeometria(kRunPelgar, kGeometria),
    .seleciona = seleciona,
    .imprime = imprime,
};

}  // namespace

void ImpressaoNotaAvulsaPelgar(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kTag);
  Executa(doc, kPelgar);
}

engine::RegistroLayout standalone::RegistroPelgar() {
  return {.exportacao = "ex_impressao_nota_avulsa_pelgar",
          .geometria = kGeometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"cabecalho de continuacao", kCabecalhoContinuacao},
                    {"parcela da esquerda", kParcelaEsquerda, Linhas::DaBase},
                    {"parcela da direita", kParcelaDireita, Linhas::DaBase},
                    {"item", kItem, Linhas::DaBase},
                    {"fecho", kFecho},
                    {"folha deixada", kFolhaDeixada},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransportePelgar, Linhas::DaBase}}};
}

}  // namespace vorna
