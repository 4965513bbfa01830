// Orvane's standalone-invoice form: 66 lines by 140 columns at 6 lines and 17 characters per inch, every selected
// invoice of any origin with its stored number, no print confirmation and no set-up dialog, one report for the run.
// After each printed invoice, in preview too and whatever its status, a plain update marks it "I" (and of series "U"
// when the configuration does not number from the sequence); the host commits it after the export.
//
// The rows are the items in the order of their product codes, then the ICMS-group texts (each after a blank line, in
// two pieces when longer than 55 characters). Rows that do not fit (14 counted on the first sheet, 13 under a
// brought-forward line) continue on the next sheet: "A TRANSPORTAR" two lines under the last row, the boxes voided,
// the number in the stub, a new sheet with the header again (the operation's text to 30 characters) and
// "DE TRANSPORTE" on its restart line once there is a total to carry.
#include <string>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/formulario_orvane.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr int kTextoCurto = 55;  // an ICMS-group text of more characters takes a second line
constexpr int kFonteTexto = FonteImpressao::Comprimir17;

// ---- the form ----------------------------------------------------------------------------------------------------

// The header of every sheet but the operation's text, which the first sheet cuts to 25 characters and a
// continuation sheet to 30.
constexpr auto kTopo =
    comum::Cabecalho({.documento = PorRegra(DocumentoDestinatarioPorPosicao), .naturezaNoCabecalho = false});
constexpr Campo kNaturezaPrimeira[] = {comum::NaturezaOrvane(25)};
constexpr Campo kNaturezaContinuacao[] = {comum::NaturezaOrvane(30)};
constexpr auto kCabecalho = Junta(kTopo, ComoMapa(kNaturezaPrimeira));
constexpr auto kCabecalhoFolha = Junta(kTopo, ComoMapa(kNaturezaContinuacao));

// Two instalments to a line from line 17, as many lines as there are.
constexpr const char* kParcelasOrvane = "ParcelasOrvane";
constexpr Campo kParcelaEsquerda[] = {
    {0, 2, Consulta(kParcelasOrvane, "NUMERO_TITULO")},
    {0, 24, Consulta(kParcelasOrvane, "VENCIMENTO")},
    {0, 44, Consulta(kParcelasOrvane, "VALOR_PARCELA"), kMascaraValor, 21, Ajuste::AlignRight},
};
constexpr Campo kParcelaDireita[] = {
    {0, 70, Consulta(kParcelasOrvane, "NUMERO_TITULO")},
    {0, 89, Consulta(kParcelasOrvane, "VENCIMENTO")},
    {0, 108, Consulta(kParcelasOrvane, "VALOR_PARCELA"), kMascaraValor, 21, Ajuste::AlignRight},
};
constexpr Mapa kParcelas[] = {kParcelaEsquerda, kParcelaDireita};
constexpr int kLinhaParcelas = 17;

constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 8, Ajuste::AlignRight},
    {0, 62, Item("CODIGO_CLASSIFICACAO")},
    {0, 67, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 74, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 84, Item("QUANTIDADE"), ",0.00", 6, Ajuste::AlignRight},
    {0, 95, Item("VALOR_UNITARIO"), "#,##0.00####", 12, Ajuste::AlignRight},
    {0, 115, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 14, Ajuste::AlignRight},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};

constexpr auto kATransportar = comum::ATransportar({1, 28});
constexpr auto kDeTransporte = comum::DeTransporte({0, 10});

constexpr auto kFolha = Junta(comum::kAnuladoOrvane, comum::kCanhotoOrvane);

constexpr auto kUltimaFolha = Junta(comum::Fecho({.ipi = Cab("VALOR_IPI")}), ComoMapa(comum::kCanhotoOrvane));

constexpr Fatiado kDescricao{10, 50, 4};
constexpr Fatiado kObservacao{7, 90, 4};
constexpr int kLinhaObservacao = 36;

// 14 counted rows on the first sheet, 13 under a brought-forward line, rows from line 21; the carry two lines under
// the last row, the brought-forward line on the restart line 20.
constexpr Quebra kQuebra = Transporta(kContadosAntes.Com(&Regras::peso, PesoDasLinhasContadas(kTextoCurto)),
                                      {.areas = {{{.linhaInicial = 20,
                                                   .limite = 14,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte,
                                                   .linhaContinuacao = 19}}},
                                       .rodapeFolha = kFolha,
                                       .cabecalhoFolha = kCabecalhoFolha});

struct Orvane;
void imprime(DocumentoNotaAvulsa& doc, const Orvane& f);
struct Orvane {
  NotaAvulsa nota;
  Quebra quebra = kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Orvane&) = imprime;
};

void imprime(DocumentoNotaAvulsa& doc, const Orvane& f) {
  ImprimeMapa(doc, kCabecalho);
  doc.LeParcelas([&](TQuery& parcelas) { comum::ImprimeParcelasPorLinha(doc, parcelas, kLinhaParcelas, kParcelas); },
                 kParcelasOrvane, "parcelas_texto_nota_avulsa");
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeLinhasContadas(doc, corpo, {.item = kItem, .descricao = kDescricao, .colunaTexto = 7,
                                     .fonteTexto = kFonteTexto});
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), kObservacao, kLinhaObservacao);
  ImprimeMapa(doc, kUltimaFolha);
}

constexpr Geometria kGeometria{.linhas = 66, .colunas = 140, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi17};

const LayoutNotaAvulsa<Orvane> kOrvane = NotaAvulsaComRun(
    kRunNotaMarcada, kGeometria,
    Orvane{.nota = {.notas = "cabecalho_nota_avulsa_orvane",
                    .itens = "itens_nota_avulsa_orvane",
                    .atualiza = "marca_nota_impressa",
                    .parametroItens = "sequencial_nota",
                    .atualizaForaDaSequencia = "marca_nota_impressa_serie_u"}});

}  // namespace

void ImpressaoNotaAvulsaOrvane(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kOrvane.familia.nota.tag);
  Executa(doc, kOrvane);
}

engine::RegistroLayout standalone::RegistroOrvane() {
  return RegistroDaAvulsa(kOrvane, {{"cabecalho", kCabecalho},
                                    {"parcela esquerda", kParcelaEsquerda, Linhas::DaBase},
                                    {"parcela direita", kParcelaDireita, Linhas::DaBase},
                                    {"item", kItem, Linhas::DaBase},
                                    {"ultima folha", kUltimaFolha}});
}

}  // namespace vorna
