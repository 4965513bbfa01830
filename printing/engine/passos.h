// Named steps of the print runs. A family's run is a composition of these (and of the steps a family adds here);
// no family copies a run. Every step works through the document (documento.h), so any family can use it.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/abort.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

inline constexpr int kLppDoComponente = -1;
struct Geometria {
  int linhas = 66;
  int colunas = 80;
  int lpp = 0;     // TamanhoQteLPP: 0 = 6 lines per inch, 1 = 8; kLppDoComponente: as the component has it
  int tamanhoPadrao = TamanhoFonte::Cpi10;  // FonteTamanhoPadrao: the pitch of a text placed without a font
  bool usaGerenciadorImpr = false;
  bool gerenciadorDoHost = false;
  bool preview = false;
};
// Sets lines, columns, lines per inch, default pitch and the spooler flag on the component; lines
// per inch kLppDoComponente leave the component's own.
// AplicaGeometria with `gerenciadorDoHost`: the spooler flag stays as the host set it. With `preview` the
// component's OpcoesPreview.Preview is switched on (a form that always goes to the preview, whose print button
// prints it); without it the switch stays as the host set it.
void AplicaGeometria(TRDprint& rd, const Geometria& g);

struct Selecao {
  const char* coluna = "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
  int chave = 0;
  const char* ordem = "NOTA_SAIDA.NOTA_SAIDA";
};
inline constexpr Selecao kSelecaoNotaSaida{};
// Rebuilds the header query from the source's base SQL (which ends in its WHERE clause): the base, the
// line " AND <coluna> IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = <chave>)" and " ORDER BY <ordem>";
// opens it on its first row. `kSelecaoNotaSaida` is key 0 in the order of the stored number.
void Seleciona(TQuery& cabecalho, const std::string& sqlBase, const Selecao& selecao = kSelecaoNotaSaida);

// Abrir, then the set-up dialog; a cancelled dialog (the component has dropped the report) is the
// silent abort, before anything of the document is numbered, printed or written. Then BotaoImprimir is 1 in
// preview, else 0 (unless botaoImprimir is false: then it stays as it was). Gives whether the report is previewed.
bool AbreComSetup(TRDprint& rd, bool botaoImprimir = true);

inline constexpr const char* kBloqueioSequencia[] = {
    "Begin ", "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ", "End; "};
inline constexpr const char* kProximaNota[] = {
    "Select Max(sequencia_nota) + 1 proxima_nota ", "  from vorna_mat.nota_saida_sequencia ",
    " where codigo_empresa = :empresa "};
struct Numeracao {
  std::span<const char* const> bloqueio = kBloqueioSequencia;
  std::span<const char* const> proxima = kProximaNota;
  bool renumeraImpresso = false;  // NumeraPelaJanela: a document already printed takes a number as any other
  bool saltaSeisZeros = false;    // NumeraPelaJanela: a reserved number goes through SaltaSeisZeros
  const char* etiqueta = nullptr;  // the next-number query with this tag after its first keyword (ComEtiqueta)
  // NumeraEmTransacao: the test is the configuration's (ControlaFormularioPelaSequencia) instead of the window's
  // ModoNumeracao, and the number stays the document's (Trabalho::Numero): the window is neither read nor written.
  bool pelaConfiguracao = false;
  // NumeraEmTransacao: every document not yet printed takes a number, whatever the configuration and the window say
  // (a form that always numbers); the number stays the document's, as with pelaConfiguracao.
  bool semTeste = false;
  // NumeraPelaJanela: the sequence lock (`bloqueio`) is taken for every document, also one that takes no number (one
  // printed before, a mode above 0), for a run that writes every document's titles, invoice or current-account rows
  // (see "Lock order" below ParaCadaDocumento).
  bool bloqueiaSempre = false;
};
// The configuration's controla_formulario is 0 (a NULL or a missing row is not 0): documents not yet printed take
// their numbers from the company's sequence.
bool ControlaFormularioPelaSequencia();
// The lock block and the next-number query (the layout's lines, default untagged), each on an
// own query on "Data_Base" freed after use; no transaction and no commit of its own, so the lock holds until the
// connection's next commit. A company without a sequence row is refused with an error naming it (never number 0).
// BloqueiaSequencia and ProximaNotaDaEmpresa are its two halves, for a rule that looks at the invoice between them.
double ReservaNumeroNota(double codigoEmpresa, const Numeracao& numeracao = {});
void BloqueiaSequencia(const Numeracao& numeracao = {});
double ProximaNotaDaEmpresa(double codigoEmpresa, const Numeracao& numeracao = {});
// Under the numbering lock, the invoice's SITUACAO and NOTA_SAIDA as the database holds them now,
// read by its SEQUENCIAL_NOTA_SAIDA on a query of its own on "Data_Base" and set on the document
// (Documento::Relida). The header was read before the run numbered its first invoice: another workstation may
// have printed this one since. Gives whether it is printed ("I") now; an invoice no longer there keeps the
// header's values. A rule that finds it printed treats it as one printed before the run: its stored number, no
// number taken, and (the write-back reading the same status) nothing written that skips printed invoices.
bool ReleSituacao(Documento& documento);
// The self-numbering rule. A document already printed (SITUACAO "I") bears its stored
// NOTA_SAIDA and takes nothing; otherwise ModoNumeracao 0 reserves the next number into NumeroProximaNota (an
// invoice ReleSituacao finds printed under the lock bears its stored number and takes none), any other mode uses
// NumeroProximaNota as the window holds it; the document bears NumeroProximaNota. Sets
// Trabalho::Numero and gives it. With renumeraImpresso a printed document is numbered as any other; with
// saltaSeisZeros a reserved number goes through SaltaSeisZeros; with bloqueiaSempre the sequence lock comes first
// whatever the document and the mode (once: mode 0 does not take it again).
double NumeraPelaJanela(Documento& documento, const Numeracao& numeracao = {});
// The keys of a comma list the window hands over (ListaNotasSelecionadas), each parsed as an
// integer; blanks around a key are ignored. An empty list, an empty key or any other text raises an error naming
// it, before any statement runs. Gives the IN list rebuilt from the parsed numbers, never the list's own text.
std::string ChavesDaLista(const std::string& lista);
// The header query from its own SQL, the line " AND <coluna> IN (<keys>)" and
// " ORDER BY <ordem>"; opened on its first row.
void SelecionaPorLista(TQuery& cabecalho, const std::string& sqlBase, const std::string& lista,
                       const Selecao& selecao = kSelecaoNotaSaida);
// A number whose text is longer than six characters and whose last six read as 0 (1000000) is
// passed over: the form's number box holds six digits and would print "000000".
double SaltaSeisZeros(double numero);
// The text of a number as the six-digit box prints it: its plain text, its last six characters when
// longer.
std::string UltimosSeis(double numero);
struct Bloco;
// The self-numbering rule with the number taken and written back inside one transaction of
// the header query's database, before the document prints. ModoNumeracao above 0: the document bears
// NumeroProximaNota as the window holds it; nothing is written. A document already printed (SITUACAO "I") bears
// its stored NOTA_SAIDA (NumeroProximaNota takes it), with no lock and no write. Otherwise: a transaction is
// started unless one is open (a host's open transaction is used), ReservaNumeroNota, the six-zero rule
// (SaltaSeisZeros), NumeroProximaNota := the number, the layout's block, then Commit while still in a
// transaction; on an error Rollback while in a transaction, and the error goes on. An invoice ReleSituacao finds
// printed under the lock is treated as one printed before: its stored number, no number taken, no block. With
// `pelaConfiguracao` the test is ControlaFormularioPelaSequencia in place of ModoNumeracao 0 (any other setting: the
// stored NOTA_SAIDA, nothing locked or written) and NumeroProximaNota is left alone.
double NumeraEmTransacao(Documento& documento, const Bloco& bloco, const Numeracao& numeracao = {});
// The pre-numbered rule: NumeroProximaNota := the stored NOTA_SAIDA, which the document bears.
double NumeroArmazenado(Documento& documento);
// The stored number in ModoNumeracao 0 (NumeroArmazenado), else NumeroProximaNota as the window holds it; no
// sequence is read or written. Sets Trabalho::Numero and gives it.
double NumeroArmazenadoOuJanela(Documento& documento);
// After a write-back, NumeroProximaNota + 1 when ModoNumeracao is above 0; with `controlaFormulario`, 1 more in any
// mode when the configuration's controla_formulario is above 0 (a form counter that also skips a blank form).
void AvancaNumeracao(Documento& documento, bool controlaFormulario = false);
// Runs a step inside an explicit transaction of the library's database (where a run opens one):
// StartTransaction, the step, Commit; on an error Rollback, and the error goes on.
void EmTransacao(TDatabase& database, const std::function<void()>& passo);

enum class TipoParametro : std::uint8_t { Numero, Texto };
struct Parametro {
  const char* nome;
  Dado dado;
  TipoParametro tipo = TipoParametro::Numero;
};
struct Bloco {
  const char* consulta = nullptr;         // the document's query that holds the block
  std::span<const Parametro> parametros{};
};
// Closes the named query of the document, binds each parameter from its source (a number or a text;
// an empty text binds NULL), and runs it.
void ExecutaBloco(Documento& documento, const Bloco& bloco);
// Binds each parameter on the query as ExecutaBloco does, for a statement that is opened rather than run.
void LigaParametros(Documento& documento, TQuery& consulta, std::span<const Parametro> parametros);
// A statement of the step's own on "Data_Base" (its lines), its parameters bound as ExecutaBloco
// binds them, run; then the same query takes the statement "commit" and runs it, so that the change holds before
// the run goes on, whatever stops it later; the query is freed (also when a statement fails).
void ExecutaEConfirma(Documento& documento, std::span<const char* const> linhas,
                      std::span<const Parametro> parametros);
void ExecutaEConfirma(Documento& documento, const std::vector<std::string>& linhas,
                      std::span<const Parametro> parametros);

inline constexpr const char* kSituacaoImpressa[] = {"I"};

// The numbering in a transaction on a document that is not an invoice of the invoicing window (a return): which
// columns say "already numbered" and hold the stored number, and what records a new number when the layout's block
// does not. Defaults: the outgoing invoice's (SITUACAO "I", NOTA_SAIDA, the window's mode and next number).
// - semJanela: no window is read or written (the document has no numbering mode: every document not yet numbered
//   takes a new number); no re-read of the invoice's status (ReleSituacao) either.
// - colunaBloco / situacoesSemBloco: the block runs only when that header column holds none of those statuses;
//   otherwise `avanco` runs in its place (the sequence moved on to the number taken), so that a printed number is
//   never taken again by the next document. NumeroControlaFormulario runs `avanco` with its own commit
//   (ExecutaEConfirma), which ends the sequence lock.
struct NumeroEmTransacao {
  const char* colunaSituacao = "SITUACAO";
  std::span<const char* const> situacoesNumeradas = kSituacaoImpressa;
  const char* colunaNumero = "NOTA_SAIDA";
  bool semJanela = false;
  const char* colunaBloco = nullptr;  // nullptr: the block always runs
  std::span<const char* const> situacoesSemBloco = {};
  const char* avanco = nullptr;  // the advance's statement file (Sql), with :nota and :empresa; nullptr: none
  // A document of one of these kinds (this header column's values) bears its stored number as one already numbered
  // does, and takes no lock (a return of a transfer); nullptr: every kind is numbered.
  const char* colunaArmazenado = nullptr;
  std::span<const char* const> valoresArmazenados = {};
};
double NumeraEmTransacao(Documento& documento, const Bloco& bloco, const Numeracao& numeracao,
                         const NumeroEmTransacao& dados);
// The "controla formulário" rule on such a document: the columns of `dados`, no re-read; a new number whose
// document's block will not run (colunaBloco) is recorded at once by `avanco`, committed. The advance's parameters
// are :nota (the number) and :empresa (the header's CODIGO_EMPRESA).
double NumeroControlaFormulario(Documento& documento, const Numeracao& numeracao, const NumeroEmTransacao& dados);
struct EscritaRetorno {
  Bloco bloco{};
  bool emPreview = false;          // runs in preview as well
  bool documentoImpresso = false;  // runs for a document already printed as well
  const char* colunaSituacao = "SITUACAO";                        // the status the test reads
  std::span<const char* const> situacoesImpressas = kSituacaoImpressa;  // statuses that mean "already printed"
};
// The write-back block, skipped in preview and for a document already printed unless the
// layout's data says it runs there too. "Already printed" is the layout's status test: the column it reads
// (default SITUACAO) holding one of its statuses (default "I"; the returns also skip "C"). Gives whether the block
// ran.
bool EscreveRetorno(Documento& documento, const EscritaRetorno& escrita, bool preview);

enum class PosseRelatorio : std::uint8_t { PorDocumento, UmParaARun, DoHost, SemRelatorio };
struct Relatorio {
  PosseRelatorio posse = PosseRelatorio::PorDocumento;
  bool setup = true;               // Abrir is followed by the set-up dialog
  bool botaoImprimir = true;       // after the dialog, BotaoImprimir follows the preview switch (else as it was)
  // PorDocumento: the write-back comes before Fechar (a write-back that commits the number the form bears: the form
  // leaves only once that number holds). Without it the form is sent first, then the document is written back.
  bool escreveAntesDeEnviar = false;
};

struct PassosDocumento {
  std::function<void(Documento&)> antes = {};         // after the report is opened, before the documents; may be empty
  std::function<void(Documento&)> antesDoDocumento = {};  // each document's checks before its report opens
  std::function<void(Documento&)> imprime = {};       // everything placed on the document's sheets
  std::function<void(Documento&, bool preview)> escreve = {};  // the write-back; may be empty
  // Just before the run's closing Fechar (after the last document, or none): what the report must carry when it
  // is shown (its Tag); may be empty. Not run on the error's close.
  std::function<void(Documento&)> antesDeFechar = {};
};
// The loop over the header rows with the report's ownership and the error flow.
// A document that fails never reaches paper, in every ownership: when anything of its handling fails (a database
// error, a failed commit, the report, the silent stop of an overflow refusal) its sheets are dropped
// (dropSheetsFrom) before the report is closed, so nothing of it goes to the printer, the port, the spooler, the
// printer file or the preview; the documents written back before it still print, and the error goes on to the
// caller unchanged. A report left without a sheet sends nothing: no blank form is fed.
// * PorDocumento: one report per document: `antesDoDocumento` (a refusal there leaves nothing of the document
//   opened or printed), open (with the set-up dialog when asked), print, Fechar, then the write-back, so that a
//   printer that fails leaves the document unmarked. With `escreveAntesDeEnviar` the write-back comes before Fechar
//   instead: a run whose write-back commits the number the form bears (the status "I" with that number and the
//   sequence past it) sends the form only once that commit is done, so a number that reached paper is never given
//   again; a failure before it drops the sheets and the rollback frees a number that no form bears. The price: a
//   printer that fails at Fechar, after the commit, leaves the invoice marked printed; a reprint prints it with its
//   stored number.
// * UmParaARun: one report for the whole run, opened before the first document (also when there is none), a new
//   sheet between documents, write-back right after each document's sheets, Fechar once the last document is
//   written back. A run without any document drops its empty sheet before Fechar: no blank form is fed.
// * DoHost: the host opened the report and closes it: never Abrir nor Fechar; a new sheet between documents. The
//   sheets of a document that fails are dropped all the same, so the host's Fechar does not send them.
// * SemRelatorio: the documents go elsewhere (a printer text file, Documento::ImprimeEmTexto) and the component
//   is never touched; each document is printed, then written back (never in preview). An error goes on unchanged.
// `antes` runs once the report is open (and set up), before the header query is first read: the steps of a run
// that come between the set-up dialog and the documents (a run-wide lookup, the header query built and opened).
// An error there closes the report without sheets and goes on.
// Each document starts with Documento::NovoDocumento(); the header query moves to the next row after a document.
// After the last one the header query is closed (a run that stopped leaves it open).
//
// Lock order. Workstations that print invoices of one order share its receivables (the titles that name no
// invoice). A numbering run takes the sequence lock (BloqueiaSequencia) before it writes any title, invoice or
// current-account row, in every transaction that writes them, including the early renumbering of the titles, a
// preview, a reprint of an invoice printed before and a mode above 0 (Numeracao::bloqueiaSempre). With one order of
// locks no workstation can hold titles while it waits for the lock that another holds while it waits for those
// titles (the database's deadlock, whose victim would have rolled back a document whose form was already built).
// One order is chosen over retrying a deadlock's victim: a retry needs the document's whole transaction to be
// replayed, and the lock is taken at the first write of each document anyway.
void ParaCadaDocumento(Documento& documento, const Relatorio& relatorio, const PassosDocumento& passos);

// The map once for every row of a query from its first, each row at the next line from
// primeiraLinha (the map's base line); at most maxLinhas rows when it is above 0, the others read and skipped.
// Gives the number of rows printed.
int ImprimeLinhas(Documento& documento, TQuery& consulta, Mapa mapa, int primeiraLinha, int maxLinhas = 0);

struct Corrida {
  int linha = 0;
  int coluna = 1;
  int limite = 0;
  int distancia = 0;
};
// One text per row of a query from its first (TextoDoMapa of the map), running along a line: from
// (linha, coluna), a text whose length plus the current column passes `limite` goes to the next line at `coluna`;
// after each text the column moves on by the text's length plus `distancia`. No limit on the rows. Gives the line
// of the last text (`linha` when there is none).
int ImprimeCorrido(Documento& documento, TQuery& consulta, Mapa texto, const Corrida& corrida);

// The highest company of the selection, read with the layout's statement (its CODIGO_EMPRESA
// column) on a query of its own on "Data_Base", freed once read and also when it fails; NULL (nothing selected)
// reads 0.
double EmpresaDaSelecao(const std::vector<std::string>& linhas);

// The company dispatch, the one step every family routes its sister forms with: the routine of the company's code
// (the first route of that code, else `outras` when given) runs with the caller's own arguments, unchanged. Then,
// with AposDesvio::Encerra, the silent abort ends the calling routine, so nothing of its own run follows; with
// Retorna the caller learns that the route ran. An error of the sister routine goes on unchanged. No route and no
// `outras`: nothing runs and the caller goes on with its own layout (false).
enum class AposDesvio : std::uint8_t { Encerra, Retorna };
template <class... Args>
struct Desvio {
  double empresa;
  void (*rotina)(Args...);
};
template <class... Args>
struct Despacho {
  std::span<const Desvio<Args...>> rotas{};
  void (*outras)(Args...) = nullptr;
  AposDesvio apos = AposDesvio::Encerra;
};
template <class... Args>
bool Despacha(double empresa, const Despacho<Args...>& despacho, Args... args) {
  void (*rotina)(Args...) = despacho.outras;
  for (const Desvio<Args...>& d : despacho.rotas) {
    if (d.empresa == empresa) {
      rotina = d.rotina;
      break;
    }
  }
  if (rotina == nullptr) return false;
  rotina(args...);
  if (despacho.apos == AposDesvio::Encerra) SilentAbort();
  return true;
}

using RotinaDoDono = void (*)(TComponent* dono, TRDprint* relatorio);
using DesvioEmpresa = Desvio<TComponent*, TRDprint*>;
inline void DespachaPorEmpresa(double empresa, std::span<const DesvioEmpresa> desvios, TComponent* dono,
                               TRDprint* relatorio) {
  Despacha(empresa, Despacho<TComponent*, TRDprint*>{.rotas = desvios}, dono, relatorio);
}

// A query of the step's own on "Data_Base" with its SQL lines, freed when the pointer goes.
std::unique_ptr<TQuery> ConsultaPropria(std::initializer_list<std::string> linhas);
std::unique_ptr<TQuery> ConsultaPropria(std::span<const char* const> linhas);
std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas);
// A query on "Data_Base" with its SQL lines, owned by the component the host handed over: it stays
// with that owner and goes when the owner goes.
TQuery& ConsultaDoDono(TComponent& dono, const std::vector<std::string>& linhas);

}  // namespace vorna::engine
