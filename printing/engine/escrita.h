// The write-back: a layout's block (a statement of the document's and its parameters, read from the document) and
// the steps that run it, in a transaction or with a commit of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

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

// The document's write-back made to hold before any of its forms leaves: the library's connection ("Data_Base", else
// the header query's database) is committed when the engine holds uncommitted work or locks on it, and left alone
// otherwise (a write-back that committed by itself, a run that wrote nothing), so nothing is committed twice. A
// failing commit raises the database layer's error; what it held is then the host's to roll back.
void ConfirmaEscrita(Documento& documento);

}  // namespace vorna::engine
