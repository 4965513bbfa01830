// Named steps of the print runs. A family's run is a composition of these (and of steps its Parts add here); no
// family copies a run. Every step works through the document (documento.h), so any family can use it.
//
// - AplicaGeometria: sets lines, columns, lines per inch, default pitch and the spooler flag on the component.
// - Seleciona: rebuilds the header query from the source's base SQL (which ends in its WHERE clause): the base, the
//   line " AND <coluna> IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = <chave>)" and " ORDER BY <ordem>";
//   opens it on its first row. `kSelecaoNotaSaida` is key 0 in the order of the stored number.
// - AbreComSetup: Abrir, then the set-up dialog; a cancelled dialog (the component has dropped the report) is the
//   silent abort, before anything of the document is numbered, printed or written. Then BotaoImprimir is 1 in
//   preview, else 0 (unless botaoImprimir is false: then it stays as it was). Gives whether the report is previewed.
// - ReservaNumeroNota: the lock block and the next-number query (the layout's lines, default untagged), each on an
//   own query on "Data_Base" freed after use; no transaction and no commit of its own, so the lock holds until the
//   connection's next commit. A company without a sequence row is refused with an error naming it (never number 0).
// - NumeraPelaJanela: the self-numbering rule. A document already printed (SITUACAO "I") bears its stored
//   NOTA_SAIDA and takes nothing; otherwise ModoNumeracao 0 reserves the next number into NumeroProximaNota, any
//   other mode uses NumeroProximaNota as the window holds it; the document bears NumeroProximaNota. Sets
//   Trabalho::Numero and gives it. With renumeraImpresso a printed document is numbered as any other; with
//   evitaSeisZeros a reserved number longer than six digits whose last six are zero (1000000) moves on by one, so
//   that a form printing six digits never shows 000000.
// - NumeroArmazenado: the pre-numbered rule: NumeroProximaNota := the stored NOTA_SAIDA, which the document bears.
// - AvancaNumeracao: after a write-back, NumeroProximaNota + 1 when ModoNumeracao is above 0.
// - EmTransacao: runs a step inside an explicit transaction of the library's database (where a Part opens one):
//   StartTransaction, the step, Commit; on an error Rollback, and the error goes on.
// - ExecutaBloco: closes the named query of the document, binds each parameter from its source (a number or a text;
//   an empty text binds NULL), and runs it.
// - EscreveRetorno: the write-back block, skipped in preview and for a document already printed unless the
//   layout's data says it runs there too.
// - ParaCadaDocumento: the loop over the header rows with the report's ownership and the error flow:
//   * PorDocumento: one report per document: open (with the set-up dialog when asked), print, Fechar, then the
//     write-back, so that a printer that fails leaves the document unmarked. An error while printing closes the
//     report with what was placed and goes on to the caller unchanged; documents written back before it stay so.
//   * UmParaARun: one report for the whole run, opened before the first document (also when there is none), a new
//     sheet between documents, write-back right after each document's sheets. On an error the sheets of the document
//     that stopped are dropped (dropSheetsFrom), the report is closed, so what the database marks printed is what is
//     printed, and the error goes on. A run without any document drops its empty sheet before Fechar: no blank form
//     is fed.
//   * DoHost: the host opened the report and closes it: never Abrir nor Fechar; a new sheet between documents.
//   Each document starts with Documento::NovoDocumento(); the header query moves to the next row after a document.
//   After the last one the header query is closed (a run that stopped leaves it open).
// - ImprimeLinhas: the map once for every row of a query from its first, each row at the next line from
//   primeiraLinha (the map's base line); at most maxLinhas rows when it is above 0, the others read and skipped.
//   Gives the number of rows printed.
// - ConsultaPropria: a query of the step's own on "Data_Base" with its SQL lines, freed when the pointer goes.
// - ConsultaDoDono: a query on "Data_Base" with its SQL lines, owned by the component the host handed over: it stays
//   with that owner and goes when the owner goes.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

struct Geometria {
  int linhas = 66;
  int colunas = 80;
  int lpp = 0;     // TamanhoQteLPP: 0 = 6 lines per inch, 1 = 8
  int fonte = 1;   // FonteTamanhoPadrao: 0..5 = 5, 10, 12, 17, 20, 15 characters per inch
  bool usaGerenciadorImpr = false;
};
void AplicaGeometria(TRDprint& rd, const Geometria& g);

struct Selecao {
  const char* coluna = "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
  int chave = 0;
  const char* ordem = "NOTA_SAIDA.NOTA_SAIDA";
};
inline constexpr Selecao kSelecaoNotaSaida{};
void Seleciona(TQuery& cabecalho, const std::string& sqlBase, const Selecao& selecao = kSelecaoNotaSaida);

bool AbreComSetup(TRDprint& rd, bool botaoImprimir = true);

inline constexpr const char* kBloqueioSequencia[] = {
    "Begin ", "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ", "End; "};
inline constexpr const char* kProximaNota[] = {
    "Select Max(sequencia_nota) + 1 proxima_nota ", "  from vorna_mat.nota_saida_sequencia ",
    " where codigo_empresa = :empresa "};
struct Numeracao {
  std::span<const char* const> bloqueio = kBloqueioSequencia;
  std::span<const char* const> proxima = kProximaNota;
  bool renumeraImpresso = false;  // a document already printed takes a number as any other (no stored number)
  bool evitaSeisZeros = false;    // a reserved number whose last six digits are all zero takes the next one
};
double ReservaNumeroNota(double codigoEmpresa, const Numeracao& numeracao = {});
double NumeraPelaJanela(Documento& documento, const Numeracao& numeracao = {});
double NumeroArmazenado(Documento& documento);
void AvancaNumeracao(Documento& documento);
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
void ExecutaBloco(Documento& documento, const Bloco& bloco);

struct EscritaRetorno {
  Bloco bloco{};
  bool emPreview = false;          // runs in preview as well
  bool documentoImpresso = false;  // runs for a document already printed (SITUACAO "I") as well
};
// Gives whether the block ran.
bool EscreveRetorno(Documento& documento, const EscritaRetorno& escrita, bool preview);

enum class PosseRelatorio : std::uint8_t { PorDocumento, UmParaARun, DoHost };
struct Relatorio {
  PosseRelatorio posse = PosseRelatorio::PorDocumento;
  bool setup = true;               // Abrir is followed by the set-up dialog
  bool botaoImprimir = true;       // after the dialog, BotaoImprimir follows the preview switch (else as it was)
};

struct PassosDocumento {
  std::function<void(Documento&)> imprime;            // everything placed on the document's sheets
  std::function<void(Documento&, bool preview)> escreve;  // the write-back; may be empty
  std::function<void(Documento&)> aposAbrir;          // UmParaARun: once, after the report opened, before the first
                                                      // header row is read (the selection); may be empty
};
void ParaCadaDocumento(Documento& documento, const Relatorio& relatorio, const PassosDocumento& passos);

int ImprimeLinhas(Documento& documento, TQuery& consulta, Mapa mapa, int primeiraLinha, int maxLinhas = 0);

std::unique_ptr<TQuery> ConsultaPropria(std::initializer_list<std::string> linhas);
std::unique_ptr<TQuery> ConsultaPropria(std::span<const char* const> linhas);
std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas);
TQuery& ConsultaDoDono(TComponent& dono, const std::vector<std::string>& linhas);

}  // namespace vorna::engine
