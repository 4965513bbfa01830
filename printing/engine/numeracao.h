// The numbering rules: how a document takes its number (from the company's sequence under its lock, from the
// window, or its stored one) and how the number is written back with the document. UltimosSeis and SaltaSeisZeros
// are the six-digit number box's rules.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "printing/engine/documento.h"
#include "printing/engine/escrita.h"

namespace vorna::engine {

struct Numeracao {
  // The layout's own lock block and next-number query; empty: the engine's statements (trava_sequencia_nota,
  // proxima_nota).
  std::span<const char* const> bloqueio = {};
  std::span<const char* const> proxima = {};
  bool renumeraImpresso = false;  // NumeraPelaJanela: a document already printed takes a number as any other
  bool saltaSeisZeros = false;    // NumeraPelaJanela: a reserved number goes through SaltaSeisZeros
  const char* etiqueta = nullptr;  // the next-number query with this tag after its first keyword (ComEtiqueta)
  const char* etiquetaDoBloqueio = nullptr;  // the lock block with this tag after its first keyword (ComEtiqueta)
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
// The lines of the lock block and of the next-number query as they are sent: the layout's own, else the statement
// files trava_sequencia_nota and proxima_nota; with the layout's tag (etiquetaDoBloqueio, etiqueta) after the first
// keyword (ComEtiqueta).
std::vector<std::string> LinhasDoBloqueio(const Numeracao& numeracao);
std::vector<std::string> LinhasDaProximaNota(const Numeracao& numeracao);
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
// A number whose text is longer than six characters and whose last six read as 0 (1000000) is
// passed over: the form's number box holds six digits and would print "000000".
double SaltaSeisZeros(double numero);
// The text of a number as the six-digit box prints it: its plain text, its last six characters when
// longer.
std::string UltimosSeis(double numero);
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

}  // namespace vorna::engine
