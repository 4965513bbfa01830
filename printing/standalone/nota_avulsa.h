// The standalone-invoice family: its document, its data and its preset runs, on the engine's one run
// (printing/engine/layout.h).
//
// A layout is a record of its own form data (its maps and blocks) holding the family's `NotaAvulsa` (which statement
// files it reads) and its blocks hook; NotaAvulsaComRun makes it a layout of a preset run with its geometry. Its
// export routine dispatches to a sister form where the layout has one (engine::Despacha), then constructs the
// document and calls engine::Executa. The run:
//   1. the host's print confirmation where the preset asks (kRunNotaControlada: before the invoice query): a
//      refusal ends the run with nothing printed or written;
//   2. the invoice query, owned by the owner, opened on its first row (no ORDER BY: the database's order), and the
//      post-print block, owned by the owner;
//   3. the geometry, Abrir and the set-up dialog where the preset has it (a cancel is the silent abort, nothing
//      written); one report for the run;
//   4. per invoice: its number (kRunNotaAvulsa: the stored one; kRunNotaControlada: the "controla formulário" rule),
//      its items query, the layout's blocks, then the post-print block when it was not "I" (in preview too), then a
//      new page when another invoice follows;
//   5. Fechar after the last invoice. A report with nothing placed (no invoice selected) sends no blank form.
// Failure: any error, and the overflow stop, leaves the run; the invoices already written back are printed, the
// sheets of the invoice that stopped are dropped, the report is closed and the error reaches the host. The run opens
// no transaction: each post-print block commits its invoice (and so frees the sequence lock it followed).
//
// The host values (print confirmation, rural property) come from the host's standalone-invoice window, read when the
// run first asks and kept for the run.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/standalone/consultas.h"

namespace vorna::standalone {

// The named queries a block reads through the document while it prints them.
inline constexpr const char* kParcelas = "Parcelas";
inline constexpr const char* kTextosGrupoIcms = "TextosGrupoIcms";
inline constexpr const char* kTabelaIcms = "TabelaIcms";
inline constexpr const char* kNcm = "Ncm";
inline constexpr const char* kAtualizaAposImpressao = "AtualizaAposImpressao";
inline constexpr const char* kAtualizaNumeracao = "AtualizaNumeracao";
// The forms with services: the services of the invoice, their sums, the ISS amount, the goods' sum.
inline constexpr const char* kServicos = "Servicos";
inline constexpr const char* kSomaServicos = "SomaServicos";
inline constexpr const char* kValorIss = "ValorIss";
inline constexpr const char* kSomaProdutos = "SomaProdutos";
// The host value of the window.
inline constexpr const char* kPropriedadeRural = "PropriedadeRural";

// What the family adds to the run: the statement files a layout reads (printing/standalone/sql).
struct NotaAvulsa {
  const char* notas = kSqlNotas;
  const char* aliasSubstituicao = nullptr;  // the invoice query's substitution amount under this alias (a named edit)
  const char* itens = kSqlItens;
  const char* atualiza = kSqlAtualiza;       // the post-print block
  const char* tag = nullptr;                 // after the first keyword of the named queries (instalments, ICMS ...)
  // The items query is freed once the layout read its rows (DocumentoNotaAvulsa::LiberaItens), and by the run when
  // an error came first, instead of staying with the owner.
  bool liberaItens = false;
  // The invoice query and the post-print block carry the tag as well (the forms whose every statement is tagged).
  bool etiquetaNaSelecao = false;
  const char* parametroItens = "SEQ_NOTA";  // the items query's parameter of the invoice's key
  // A query of the run's own, owned by the owner, opened before the invoice query: its statement, its one parameter
  // bound as a number from the window value `valorJanela`. When it has a row, the invoice query is `notasComPrevia`
  // with each of that row's columns bound as text to the parameter of the column's name (an empty text binds NULL).
  const char* previa = nullptr;
  const char* parametroPrevia = nullptr;
  const char* valorJanela = nullptr;
  const char* notasComPrevia = nullptr;
  // The name the block of `atualiza` is registered under (the run's write-back or numbering block reads it).
  const char* consultaAtualiza = kAtualizaAposImpressao;
  // The block when the configuration does not number from the sequence (ControlaFormularioPelaSequencia false);
  // nullptr: `atualiza` whatever the setting.
  const char* atualizaForaDaSequencia = nullptr;
  // With etiquetaNaSelecao: the invoice query tagged but the post-print block sent as written (a form that tags
  // every statement of its own but the block).
  bool blocoSemEtiqueta = false;
  // The invoice query reads `coluna` (its select-list line) right after the column of the alias `colunaApos`
  // (ComColunaApos); nullptr: the file's columns.
  const char* colunaApos = nullptr;
  const char* coluna = nullptr;
  // Columns, tables and joins the layout adds to its invoice query (ComAcrescimo); nullptr: none.
  const Acrescimo* acrescimo = nullptr;
};

// The document of a standalone-invoice run: the owner, the host's report, the invoice query and the current
// invoice's items and named queries.
class DocumentoNotaAvulsa : public engine::Documento {
 public:
  // Neither may be missing: the run is refused before anything of it.
  DocumentoNotaAvulsa(TComponent* dono, TRDprint* relatorio, const char* tag);
  ~DocumentoNotaAvulsa() override;

  TRDprint& RD() override { return rd_; }
  TQuery& Cabecalho() override;
  TQuery& Itens() override;
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;

  const char* Tag() const { return tag_; }

  // A query on "Data_Base" owned by the owner (it stays with the owner), with its SQL lines.
  TQuery& ConsultaDoDono(const std::vector<std::string>& linhas);
  // A named query of the current invoice, owned by the owner, bound to the invoice's key and opened; the layout's
  // blocks read it through Consulta(nome).
  TQuery& AbreConsulta(const char* nome, const std::vector<std::string>& linhas, const char* parametro);
  // The same with the parameter bound to another value of the invoice (its company ...).
  TQuery& AbreConsulta(const char* nome, const std::vector<std::string>& linhas, const char* parametro, double valor);
  // The instalments: a query without owner (the layout's statement file), bound, opened, readable as
  // Consulta(nome) while `le` runs, and freed afterwards (also on an error).
  void LeParcelas(const std::function<void(TQuery&)>& le, const char* nome = kParcelas,
                  const char* arquivo = kSqlParcelas);
  // The same for any statement of the invoice: a query without owner on its lines, `parametro` bound to the
  // invoice's key, readable as Consulta(nome) while `le` runs, freed afterwards (also on an error).
  void LeConsulta(const char* nome, const std::vector<std::string>& linhas, const char* parametro,
                  const std::function<void(TQuery&)>& le);

  // Names a query of the run's own (the post-print block) for the steps that read it through Consulta.
  void RegistraConsulta(const char* nome, TQuery& consulta) { consultas_.emplace_back(nome, &consulta); }

  // The layout's invoice query (its SQL lines), owned by the owner, opened on its first row; with `valores`, each
  // of its fields bound as text to the parameter of the field's name first.
  void AbreNotas(const std::vector<std::string>& linhas, TQuery* valores = nullptr);
  void AbreItens(const std::vector<std::string>& linhas, const char* parametro = "SEQ_NOTA");
  // Frees the items query now (Itens() then fails until the next AbreItens); with `sempre`, the run's end frees it
  // too, also after an error.
  void LiberaItens();
  void LiberaItensSempre() { liberaItens_ = true; }
  bool ConfirmaImpressao() override;

 private:
  TComponent& dono_;
  TRDprint& rd_;
  const char* tag_;
  TQuery* notas_ = nullptr;
  TQuery* itens_ = nullptr;
  std::vector<std::pair<std::string, TQuery*>> consultas_;  // the current invoice's named queries
  bool liberaItens_ = false;
  bool propriedadeLida_ = false;
  double propriedade_ = 0;
};

// ---- the family's steps ----------------------------------------------------------------------------------------

// The invoice query and the post-print block of the layout's files.
void SelecionaNotas(DocumentoNotaAvulsa& documento, const NotaAvulsa& nota);
// The invoice's items query (the layout's file, with its tag).
void AbreItensDaNota(DocumentoNotaAvulsa& documento, const NotaAvulsa& nota);
// The stored number: the invoice bears its NOTA_SAIDA.
double NumeroArmazenadoDaNota(DocumentoNotaAvulsa& documento);

// ---- the preset runs -------------------------------------------------------------------------------------------

inline constexpr engine::Parametro kParametrosAtualiza[] = {
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
    {"nota", engine::Numero()},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
};

// The stored numbers: no confirmation, the set-up dialog, one report for the run (the print button as the host left
// it), the post-print block for every invoice not yet "I", in preview too.
inline constexpr engine::Run kRunNotaAvulsa{
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .escrita = {.bloco = {.consulta = kAtualizaAposImpressao, .parametros = kParametrosAtualiza}, .emPreview = true},
};
// The self-numbering forms: the confirmation before anything is read, no set-up dialog, the "controla formulário"
// numbers (the layout's NotaAvulsa names the numbering post-print block).
inline constexpr engine::Run kRunNotaControlada{
    .portao = engine::Portao::AntesDaSelecao,
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .setup = false, .botaoImprimir = false},
    .regra = engine::RegraNumero::ControlaFormulario,
    .escrita = kRunNotaAvulsa.escrita,
};

// Numbered and marked before print: no confirmation, no set-up dialog, one report for the run; with
// controla_formulario 0 an invoice not yet "I" takes its company's next number inside a transaction that also runs
// the layout's numbering block (registered as kAtualizaNumeracao: the number, the printed state, the recipient's UF
// as text, the titles and the sequence) and commits it before the invoice prints; any other setting prints the stored
// number. Nothing is written after printing.
inline constexpr engine::Parametro kParametrosNumeracaoUf[] = {
    {"nota", engine::Numero()},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
    {"UF", engine::Cab("UF_CLIENTE"), engine::TipoParametro::Texto},
};
inline constexpr engine::Run kRunNotaEmTransacao{
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .setup = false, .botaoImprimir = false},
    .regra = engine::RegraNumero::EmTransacao,
    .numeracao = {.pelaConfiguracao = true},
    .blocoNumero = {.consulta = kAtualizaNumeracao, .parametros = kParametrosNumeracaoUf},
};

// Marked printed after every printing: no confirmation, no set-up dialog, one report for the run, the stored
// numbers; the layout's block (parameter "1", the invoice's key) after every invoice, in preview too and also when it
// was "I" already.
inline constexpr engine::Parametro kParametrosMarca[] = {{"1", engine::Cab("SEQUENCIAL_NOTA_SAIDA")}};
inline constexpr engine::Run kRunNotaMarcada{
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .setup = false, .botaoImprimir = false},
    .escrita = {.bloco = {.consulta = kAtualizaAposImpressao, .parametros = kParametrosMarca},
                .emPreview = true,
                .documentoImpresso = true},
};

template <class Forma>
using LayoutNotaAvulsa = engine::Layout<DocumentoNotaAvulsa, Forma>;

// A layout's form data holds `NotaAvulsa nota` and `void (*blocos)(DocumentoNotaAvulsa&, const Forma&)`: what the
// invoice's sheets carry, header to stub, once its number and items are there.
template <class Forma>
void SelecionaNotaAvulsa(DocumentoNotaAvulsa& documento, const Forma& forma) {
  SelecionaNotas(documento, forma.nota);
}
template <class Forma>
void ImprimeNotaAvulsa(DocumentoNotaAvulsa& documento, const Forma& forma) {
  AbreItensDaNota(documento, forma.nota);
  forma.blocos(documento, forma);
}
template <class Forma>
void ImprimeNotaArmazenada(DocumentoNotaAvulsa& documento, const Forma& forma) {
  NumeroArmazenadoDaNota(documento);
  ImprimeNotaAvulsa(documento, forma);
}

// A layout of the family on a preset run with its geometry: a run without a numbering rule prints the stored numbers.
template <class Forma>
constexpr LayoutNotaAvulsa<Forma> NotaAvulsaComRun(const engine::Run& run, const engine::Geometria& geometria,
                                                   const Forma& forma) {
  return {.run = engine::ComGeometria(run, geometria),
          .familia = forma,
          .seleciona = SelecionaNotaAvulsa<Forma>,
          .imprime = run.regra == engine::RegraNumero::Nenhuma ? ImprimeNotaArmazenada<Forma>
                                                               : ImprimeNotaAvulsa<Forma>};
}

// A layout's registration, derived from its record: the geometry of its run, the maps its sheet style prints (the
// record's `quebra`, or its body's `corpo.quebra`: the carry labels, a sheet's foot and head) and the maps the
// layout's blocks and hooks print, `mapas`. What a sheet style prints is so never left out of the check.
template <class Forma>
engine::RegistroLayout RegistroDaAvulsa(const engine::Layout<DocumentoNotaAvulsa, Forma>& layout,
                                        std::vector<engine::MapaDoLayout> mapas) {
  engine::RegistroLayout r{.geometria = layout.run.geometria, .mapas = std::move(mapas)};
  if constexpr (requires { layout.familia.quebra; }) engine::RegistraQuebra(r, layout.familia.quebra);
  if constexpr (requires { layout.familia.corpo.quebra; }) engine::RegistraQuebra(r, layout.familia.corpo.quebra);
  return r;
}

// The company dispatch of the family's forms, as a layout's routes (engine::ComDesvio, run by engine::Executa with
// the export's two arguments): the highest company of the selection, of any origin, takes its route to a sister
// routine with the export's own two arguments; once it returned, the calling export stops silently.
double EmpresaDaSelecaoAvulsa(TComponent* dono, TRDprint* relatorio);
constexpr engine::DesvioPorEmpresa<TComponent*, TRDprint*> DesvioNotaAvulsa(
    std::span<const engine::DesvioEmpresa> rotas) {
  return {.empresa = EmpresaDaSelecaoAvulsa, .despacho = {.rotas = rotas}};
}

}  // namespace vorna::standalone
