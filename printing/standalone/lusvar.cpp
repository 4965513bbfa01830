// Lusvar's standalone-invoice forms, the earlier model and the new one (which moves the item columns and adds the
// IPI rate and value): 68 lines at 8 lines and 17 characters per inch, every selected invoice of any origin, no print
// confirmation and no set-up dialog, one report for the run.
//
// The recipient's address can be the rural property the user has open in the host's window: when that key names a
// property, its address, district, registration, city, postal code and state (and its CNPJ, unless empty) replace the
// customer's on every invoice of the run. With controla_formulario 0 an invoice not yet printed takes its company's
// next number, and its number, status, state, titles and the company's sequence are committed before anything of it
// is placed; nothing is written after printing.
//
// The rows are the items and the ICMS-group texts (each after a blank line, in two pieces when longer than 55
// characters). Rows that do not fit (14 counted on the first sheet, 13 under a brought-forward line) continue on the
// next sheet: "A TRANSPORTAR" with the carried total, the boxes voided, the fiscal post and the number at the foot,
// a new sheet with the header again (its postal code as ddddd-ddd) and "DE TRANSPORTE" whenever the total is not 0.
#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_lusvar.h"
#include "printing/common/outgoing_texts.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/engine/leitura.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kMascaraUnitario = "#,##0.00####";
constexpr int kTextoCurto = 55;  // an ICMS-group text of more characters takes a second line
constexpr int kFonteTexto = FonteImpressao::Comprimir17;

// ---- rules -------------------------------------------------------------------------------------------------------

// The earliest title of the invoice as one line; nothing without titles.
std::optional<std::string> Titulo(Documento& doc, const char*) {
  std::unique_ptr<TQuery> titulos = Abre(doc, {.instrucao = "titulos_nota_avulsa", .parametros = kPelaNota});
  if (titulos->IsEmpty()) return std::nullopt;
  return outgoing::TituloLusvar(doc.Trabalho().Numero, *titulos);
}

// ---- the form ----------------------------------------------------------------------------------------------------

// Number, exit mark and header, on every sheet.
constexpr auto kCabecalho = comum::CabecalhoLusvar(comum::kLusvarAvulsa);
constexpr Campo kTitulo[] = {{16, 45, PorRegra(Titulo)}};

// The item columns of each model.
constexpr CampoFormas<2> kItem[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .largura = 7, .ajuste = Ajuste::AlignRight}, {{{0, 24}, {0, 24}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 89}, {0, 80}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA")}, {{{0, 93}, {0, 88}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = ",0.00", .largura = 10, .ajuste = Ajuste::AlignRight},
     {{{0, 95}, {0, 88}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraUnitario, .largura = 12, .ajuste = Ajuste::AlignRight},
     {{{0, 105}, {0, 96}}}},
    {{.dado = Item("VALOR_TOTAL_PRODUTO"), .mascara = kMascaraValor, .largura = 11, .ajuste = Ajuste::AlignRight},
     {{{0, 120}, {0, 111}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
      .condicao = SeNaoNulo()},
     {{{0, 133}, {}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .largura = 5, .ajuste = Ajuste::AlignRight,
      .condicao = SeNulo()},
     {{{0, 133}, {}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
      .condicao = SeNaoNulo()},
     {{{}, {0, 123}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
      .condicao = SeNulo()},
     {{{}, {0, 123}}}},
    {{.dado = Item("ALIQUOTA_IPI"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
      .condicao = SeNaoNulo()},
     {{{}, {0, 127}}}},
    {{.dado = Item("ALIQUOTA_IPI"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
      .condicao = SeNulo()},
     {{{}, {0, 127}}}},
    {{.dado = Item("VALOR_IPI"), .mascara = "###,##0.00", .largura = 9, .ajuste = Ajuste::AlignRight},
     {{{}, {0, 129}}}},
};
enum Modelo { kAnterior = 0, kNovo = 1 };

constexpr auto kATransportar = comum::ATransportar({1, 32});
constexpr auto kDeTransporte = comum::DeTransporte({0, 32});

// A carried sheet: the boxes voided, then the fiscal post and the number.
constexpr auto kFolha = comum::FolhaQueContinuaLusvar(comum::kLusvarAvulsa);

// The last sheet: totals, carrier, volumes, then the fiscal post and the number.
constexpr auto kUltimaFolha = comum::FechoLusvar(comum::kLusvarAvulsa);

constexpr Fatiado kDescricao{33, 40, 5};
constexpr Fatiado kObservacao{33, 80, 4};
constexpr int kLinhaObservacao = 35;

// 14 counted rows on the first sheet, 13 under a brought-forward line; rows from line 19 (18 on a carried sheet,
// under its brought-forward line), the label whenever the carried total is not 0.
constexpr Quebra kQuebra = Transporta(kContadosAntes.Com(&Regras::total, Total::NaoZero)
                                          .Com(&Regras::peso, PesoDasLinhasContadas(kTextoCurto)),
                                      {.areas = {{{.linhaInicial = 18,
                                                   .limite = 14,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte,
                                                   .linhaContinuacao = 17}}},
                                       .rodapeFolha = kFolha,
                                       .cabecalhoFolha = kCabecalho});

struct Lusvar;
void imprime(DocumentoNotaAvulsa& doc, const Lusvar& f);

struct Lusvar {
  NotaAvulsa nota;
  void (*blocos)(DocumentoNotaAvulsa&, const Lusvar&) = imprime;
  Mapa item;
  Quebra quebra = kQuebra;
};

void imprime(DocumentoNotaAvulsa& doc, const Lusvar& f) {
  ImprimeMapa(doc, kCabecalho);
  ImprimeMapa(doc, kTitulo);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeLinhasContadas(doc, corpo, {.item = f.item, .descricao = kDescricao, .colunaTexto = 24,
                                     .fonteTexto = kFonteTexto});
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), kObservacao, kLinhaObservacao);
  ImprimeMapa(doc, kUltimaFolha);
}

constexpr Geometria kGeometria{.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17};

// The invoice query of the run's rural property when the window's key names one, else the customer's.
constexpr NotaAvulsa nota(const char* itens) {
  return {.notas = "cabecalho_nota_avulsa_lusvar",
          .itens = itens,
          .atualiza = "atualiza_nota_avulsa_uf_numerada",
          .parametroItens = "sequencial_nota",
          .previa = "propriedade_rural_nota_avulsa",
          .parametroPrevia = "propriedade",
          .valorJanela = kPropriedadeRural,
          .notasComPrevia = "cabecalho_nota_avulsa_lusvar_propriedade",
          .consultaAtualiza = kAtualizaNumeracao};
}

constexpr auto kItemAnterior = NaForma(kItem, kAnterior);
constexpr auto kItemNovo = NaForma(kItem, kNovo);

const LayoutNotaAvulsa<Lusvar> kLusvar =
    NotaAvulsaComRun(kRunNotaEmTransacao, kGeometria, Lusvar{.nota = nota("itens_nota_avulsa_lusvar"), .item = kItemAnterior});
const LayoutNotaAvulsa<Lusvar> kLusvarNovo =
    NotaAvulsaComRun(kRunNotaEmTransacao, kGeometria, Lusvar{.nota = nota("itens_nota_avulsa_lusvar_novo"), .item = kItemNovo});

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<Lusvar>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);
  Executa(doc, layout);
}

engine::RegistroLayout registro(const LayoutNotaAvulsa<Lusvar>& layout,
                                std::vector<Sobreposicao> sobreposicoes) {
  engine::RegistroLayout r = RegistroDaAvulsa(layout, {{"cabecalho", kCabecalho},
                                                       {"titulo", kTitulo},
                                                       {"item", layout.familia.item, Linhas::DaBase},
                                                       {"ultima folha", kUltimaFolha}});
  r.sobreposicoes = std::move(sobreposicoes);
  return r;
}

}  // namespace

void ImpressaoNotaAvulsaLusvar(TComponent* owner, TRDprint* printer) { executa(owner, printer, kLusvar); }
void ImpressaoNotaAvulsaLusvarNovo(TComponent* owner, TRDprint* printer) { executa(owner, printer, kLusvarNovo); }

// The header's postal code is one place for the first sheet and the continuation sheets.
engine::RegistroLayout standalone::RegistroLusvar() {
  return registro(kLusvar, {{13, 109}});
}
// The new model's unit and quantity share column 88.
engine::RegistroLayout standalone::RegistroLusvarNovo() {
  return registro(kLusvarNovo, {{13, 109}, {0, 88}});
}

}  // namespace vorna
