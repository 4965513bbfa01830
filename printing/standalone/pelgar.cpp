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
#include "printing/standalone/pelgar_familia.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kTag = "/*PRG #6418*/";
constexpr const char* kNumeraNota = "NumeraNota";
constexpr const char* kMarcaImpressa = "MarcaImpressa";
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

constexpr LugaresCliente kClienteContinuacao{.cfop = {7, 33}, .nome = {10, 2}, .documento = {10, 63},
    .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 86},
    .cidade = {14, 2}, .fone = {14, 45}, .uf = {14, 59}};
constexpr auto kCabecalhoContinuacao = Junta(ComoMapa(kTopoContinuacaoPelgar), Cliente(kClienteContinuacao, kFormato));

// ---- the foot: totals, carrier and volumes (their voided twin with the stub number: kFolhaDeixadaPelgar) ----------

constexpr auto kFecho = Fecho(kLugaresFechoPelgar, kFormato);

// ---- the body and its sheets -------------------------------------------------------------------------------------------

// 13 body lines on a sheet, 12 under a brought-forward line, which prints once the carried total is above 0; a
// body whose last line fills a continuation sheet still goes on to one with only that line and the foot.
constexpr Quebra kQuebra = Transporta(kPorLinhas.Com(&Regras::deTransporte, Quando::ComTotal)
                                          .Com(&Regras::fim, FimDoCorpo::QuebraNoFim),
                                      {.areas = {{{.linhaInicial = 21,
                                                   .limite = 13,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransportePelgar}}},
                                       .rodapeFolha = kFolhaDeixadaPelgar,
                                       .cabecalhoFolha = kCabecalhoContinuacao});

constexpr ItensTransportados kItens{.item = kItemPelgar,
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

void imprimeRodape(DocumentoNotaAvulsa& doc) {
  if (doc.Trabalho().marca(kLote)) {
    doc.ImpLinhas(kLinhaRodape, 2, common::DeclaracaoEmbalagem(), FonteImpressao::Comprimir17);
    return;
  }
  if (doc.Nulo("OBSERVACOES_ADICIONAIS")) return;
  const std::string adicionais = JoinLines(doc.S("OBSERVACOES_ADICIONAIS"));
  if (Length(adicionais) <= 42)
    doc.Imp(kLinhaRodape, 1, adicionais);
  else
    ImprimeFatias(doc, adicionais, kAdicionais, kLinhaRodape);
}

struct Pelgar {
  Quebra quebra = kQuebra;
};

void seleciona(DocumentoNotaAvulsa& doc, const Pelgar&) {
  doc.RegistraConsulta(kNumeraNota, doc.ConsultaDoDono(Sql("numera_nota_avulsa_pelgar")));
  doc.RegistraConsulta(kMarcaImpressa, doc.ConsultaDoDono(Sql("marca_nota_avulsa_impressa_pelgar")));
  doc.AbreNotas(Sql("cabecalho_nota_avulsa_pelgar"));
}

void imprime(DocumentoNotaAvulsa& doc, const Pelgar& f) {
  doc.AbreItens(Sql("itens_nota_avulsa_pelgar"));
  doc.Trabalho().defineMarca(kLote, ComLote(doc));
  ImprimeMapa(doc, kCabecalho);
  ImprimeParcelas(doc, ParcelasPelgar());
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, kItens);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), kObservacaoCorpo, kLinhaObservacaoCorpo);
  ImprimeMapa(doc, kFecho);
  imprimeRodape(doc);
}

// The family's run (the Opraxe and Prevel forms run it untagged and without the configuration's test:
// kRunPelgarIrmas): no host confirmation, the set-up dialog before the invoice query, one report for the run, the
// number in its own transaction, the mark after the sheets.
constexpr Run kRunPelgar{
    .selecao = MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .regra = RegraNumero::EmTransacao,
    .numeracao = {.etiqueta = kTag, .pelaConfiguracao = true},
    .blocoNumero = {.consulta = kNumeraNota, .parametros = kParametrosNumeracaoUf},
    .escrita = {.bloco = {.consulta = kMarcaImpressa, .parametros = kParametrosMarcaPelgar}, .emPreview = true},
};

constexpr Geometria kGeometria = kGeometriaPelgar;

constexpr engine::Layout<DocumentoNotaAvulsa, Pelgar> kPelgar{
    .run = ComGeometria(kRunPelgar, kGeometria),
    .seleciona = seleciona,
    .imprime = imprime,
};

}  // namespace

void ImpressaoNotaAvulsaPelgar(TComponent* owner, TRDprint* printer) {
  // Companies 3 and 7 print on forms of their own: the selection's highest company decides for the whole run.
  static constexpr DesvioEmpresa kIrmas[] = {{3, ImpressaoNotaAvulsaOpraxe}, {7, ImpressaoNotaAvulsaPrevel}};
  DocumentoNotaAvulsa doc(owner, printer, kTag);  // refuses a missing owner or report first
  Executa(doc, ComDesvio(kPelgar, DesvioNotaAvulsa(kIrmas)), owner, printer);
}

engine::RegistroLayout standalone::RegistroPelgar() {
  engine::RegistroLayout r = RegistroDaAvulsa(kPelgar, {{"cabecalho", kCabecalho},
                                                        {"parcela da esquerda", kParcelaEsquerdaPelgar, Linhas::DaBase},
                                                        {"parcela da direita", kParcelaDireitaPelgar, Linhas::DaBase},
                                                        {"item", kItemPelgar, Linhas::DaBase},
                                                        {"fecho", kFecho}});
  // The sister forms the export reaches through its dispatch.
  for (auto mapas : {MapasPrevel(), MapasOpraxe()}) r.mapas.insert(r.mapas.end(), mapas.begin(), mapas.end());
  return r;
}

}  // namespace vorna
