// Prevel's standalone invoices, the form of Pelgar's company 7, on the family's continuous form of 66 lines by 166
// columns at 12 cpi and on its sister run: every invoice not yet "I" takes its number (with its status, UF, titles
// and the sequence, committed before it prints), yet the form has no number box, no exit mark and no instalments,
// so the number is never printed. Every data text is cleaned of special characters; codes, dates, numbers and the
// postal code print as stored.
//
// The body runs from line 18, 19 body lines a sheet (item rows, their description slices of 40 and their product
// observations); a longer invoice goes on over further sheets with "A TRANSPORTAR" and the carried total under the
// last body line, the foot's boxes voided with asterisks, then the whole first header again on the next sheet (the
// state registration and the time read again) and "DE TRANSPORTE" on line 18 once the carried total is above 0. The
// last sheet carries the body observation, the invoice's service-tax base and tax (type 11; zeros without one) with
// its total, the carrier and volumes, and the additional observations, which an invoice of a batch-controlled
// product leaves out (the form has no packaging declaration).
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/engine/sql.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/pelgar_familia.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace engine::asteriscos;
using namespace standalone;

constexpr const char* kTributacao = "TributacaoIss";
constexpr int kLote = 0;  // Trabalho mark: an item of a batch-controlled material with a product observation
constexpr Filtro kLimpo = Filtro::StripSpecialChars;

// ---- the header, on every sheet -----------------------------------------------------------------------------------

constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(InscricaoFormatada),
                               .frete = {},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = "###.000",
                               .hora = PorRegra(HoraEstacao)};

constexpr LugaresCliente kCliente{.natureza = {8, 2}, .cfop = {8, 30}, .nome = {11, 2}, .documento = {11, 62},
    .emissao = {11, 85}, .endereco = {13, 2}, .bairro = {13, 53}, .cep = {13, 71}, .saida = {13, 85},
    .cidade = {15, 2}, .fone = {15, 39}, .uf = {15, 58}, .inscricao = {15, 63}, .hora = {15, 86},
    .larguraNatureza = 25, .filtroTextos = kLimpo};
constexpr auto kCabecalho = Cliente(kCliente, kFormato);

// ---- the item row ---------------------------------------------------------------------------------------------------

constexpr Campo kItem[] = {
    {0, 57, Item("QUANTIDADE"), "00#.###", 7, Ajuste::PadLeftSpaces},
    {0, 69, Item("VALOR_UNITARIO"), "###,##0.0000", 8, Ajuste::PadLeftSpaces},
    {0, 81, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

// ---- the foot: the service tax and the total, carrier and volumes; their voided twin on a sheet that is left ---------

// The first row of the invoice's service tax, 0 without one.
std::optional<std::string> valorTributacao(Documento& doc, const char* coluna) {
  TQuery& q = doc.Consulta(kTributacao);
  return FormatFloat(kMascaraValor, q.Eof() ? 0 : q.FieldByName(coluna).AsFloat());
}
constexpr Campo kTributos[] = {
    {43, 6, PorRegra(valorTributacao, "base_calculo")},
    {43, 21, PorRegra(valorTributacao, "imposto_debitado")},
};
constexpr LugaresFecho kLugaresFecho{.total = {43, 75}, .transportadora = {46, 2}, .tipoFrete = {46, 56},
    .placa = {46, 59}, .cgc = {46, 77}, .endereco = {48, 2}, .cidade = {48, 50}, .uf = {48, 73},
    .inscricao = {48, 77}, .volumes = {50, 6}, .especie = {50, 15}, .pesoBruto = {50, 71}, .pesoLiquido = {50, 86},
    .filtroTextos = kLimpo};
constexpr auto kFecho = Junta(ComoMapa(kTributos), Fecho(kLugaresFecho, kFormato));

constexpr Campo kFolhaDeixada[] = {
    {43, 2, Lit(k10)}, {43, 19, Lit(k10)}, {43, 72, Lit(k19)},
    {46, 2, Lit(k40)}, {46, 56, Lit(k1)}, {46, 59, Lit(k10)}, {46, 76, Lit(k12)},
    {48, 2, Lit(k40)}, {48, 50, Lit(k21)}, {48, 73, Lit(k2)}, {48, 76, Lit(k13)},
    {50, 2, Lit(k7)}, {50, 12, Lit(k7)}, {50, 70, Lit(k10)}, {50, 85, Lit(k10)},
};

// ---- the body and its sheets ------------------------------------------------------------------------------------------

constexpr auto kDeTransporte =
    RotuloTransporte({.rotulo = {0, 28}, .texto = "DE TRANSPORTE ..... ", .mascara = kMascaraValor});

// 19 body lines on a sheet, 18 under a brought-forward line, which prints once the carried total is above 0; a
// body whose last line fills a continuation sheet still goes on to one with only that line and the foot.
constexpr Quebra kQuebra = Transporta(kPorLinhas.Com(&Regras::deTransporte, Quando::ComTotal)
                                          .Com(&Regras::fim, FimDoCorpo::QuebraNoFim),
                                      {.areas = {{{.linhaInicial = 17,
                                                   .limite = 19,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFolhaDeixada,
                                       .cabecalhoFolha = kCabecalho});

constexpr ItensTransportados kItens{.item = kItem,
                                    .descricao = {14, 40, 5},
                                    .colunaObservacao = "OBSERVACAO",
                                    .colunaObs = 5,
                                    .primeira = 55,
                                    .segunda = 100,
                                    .fonteObs = FonteImpressao::Comprimir17,
                                    .filtroObservacao = kLimpo};

constexpr Fatiado kObservacaoCorpo{5, 90, 4};
constexpr int kLinhaObservacaoCorpo = 38;
constexpr Fatiado kAdicionais{2, 42, 4, 0, FonteImpressao::Comprimir12};
constexpr int kLinhaRodape = 52;

// ---- the run's steps --------------------------------------------------------------------------------------------------

// The additional observations, unless a batch-controlled product asked for a declaration this form does not have.
void imprimeRodape(DocumentoNotaAvulsa& doc) {
  if (doc.Trabalho().marca(kLote) || doc.Nulo("OBSERVACOES_ADICIONAIS")) return;
  const std::string adicionais = StripSpecialChars(JoinLines(doc.S("OBSERVACOES_ADICIONAIS")));
  if (Length(adicionais) <= 41)
    doc.Imp(kLinhaRodape, 2, adicionais);
  else
    ImprimeFatias(doc, adicionais, kAdicionais, kLinhaRodape);
}

struct Prevel {};

void seleciona(DocumentoNotaAvulsa& doc, const Prevel&) { SelecionaNotasIrma(doc, "cabecalho_nota_avulsa_prevel"); }

void imprime(DocumentoNotaAvulsa& doc, const Prevel&) {
  doc.AbreItens(Sql("itens_nota_avulsa_prevel"));
  doc.Trabalho().defineMarca(kLote, ComLote(doc));
  ImprimeMapa(doc, kCabecalho);
  Corpo corpo(doc, kQuebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, kItens);
  ImprimeFatias(doc, StripSpecialChars(JoinLines(doc.S("OBSERVACOES_CORPO"))), kObservacaoCorpo,
                kLinhaObservacaoCorpo);
  doc.AbreConsulta(kTributacao, Sql("tributacao_iss_nota"), "sequencial_nota_saida");
  ImprimeMapa(doc, kFecho);
  imprimeRodape(doc);
}

constexpr engine::Layout<DocumentoNotaAvulsa, Prevel> kPrevel{
    .run = ComGeometria(kRunPelgarIrmas, kGeometriaPelgar),
    .seleciona = seleciona,
    .imprime = imprime,
};

}  // namespace

void ImpressaoNotaAvulsaPrevel(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, nullptr);
  Executa(doc, kPrevel);
}

std::vector<engine::MapaDoLayout> standalone::MapasPrevel() {
  return {{"prevel: cabecalho", kCabecalho},
          {"prevel: item", kItem, Linhas::DaBase},
          {"prevel: fecho", kFecho},
          {"prevel: folha deixada", kFolhaDeixada},
          {"prevel: de transporte", kDeTransporte, Linhas::DaBase}};
}

}  // namespace vorna
