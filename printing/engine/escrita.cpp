/*
 * Sends a document's write-back statements to the database. LigaParametros reads each value from
 * the document and sets it on a query, which ExecutaBloco takes from the document and
 * ExecutaEConfirma creates for itself. EscreveRetorno decides whether the block runs at all;
 * ConfirmaEscrita, called after it, commits what is still pending.
 */
#include "printing/engine/escrita.h"

#include "printing/engine/consultas.h"
#include "shell/sql.h"

namespace vorna::engine {

void EmTransacao(TDatabase& database, const std::function<void()>& passo) {
  database.StartTransaction();
  try {
    passo();
  } catch (...) {
    // An error of the Rollback itself is swallowed, so that the rethrow below still carries the
    // error that stopped the step.
    try {
      database.Rollback();
    } catch (...) {
    }
    throw;
  }
  database.Commit();
}

void LigaParametros(Documento& doc, TQuery& q, std::span<const Parametro> parametros) {
  for (const Parametro& p : parametros) {
    const Variant v = doc.Le(p.dado);
    if (p.tipo == TipoParametro::Numero)
      q.ParamByName(p.nome).AsFloat(v.toDouble());
    else
      q.ParamByName(p.nome).AsString(v.toString());
  }
}

void ExecutaBloco(Documento& doc, const Bloco& b) {
  TQuery& q = doc.Consulta(b.consulta);
  q.Close();
  LigaParametros(doc, q, b.parametros);
  q.ExecSQL();
}

void ExecutaEConfirma(Documento& doc, std::span<const char* const> linhas, std::span<const Parametro> parametros) {
  auto q = ConsultaPropria(linhas);
  LigaParametros(doc, *q, parametros);
  q->ExecSQL();
  q->SQL().Clear();
  AdicionaSql(*q, "commit");
  q->ExecSQL();
}

void ExecutaEConfirma(Documento& doc, const std::vector<std::string>& linhas, std::span<const Parametro> parametros) {
  // Holds pointers into the strings of `linhas`, which must stay unchanged until the call below
  // returns.
  std::vector<const char*> texto;
  for (const std::string& l : linhas) texto.push_back(l.c_str());
  ExecutaEConfirma(doc, texto, parametros);
}

bool EscreveRetorno(Documento& doc, const EscritaRetorno& e, bool preview) {
  if (preview && !e.emPreview) return false;
  if (!e.documentoImpresso) {
    // With the default statuses, "I" gives false before the block is touched, and "A" lets it run.
    const std::string situacao = doc.S(e.colunaSituacao);
    for (const char* impressa : e.situacoesImpressas)
      if (situacao == impressa) return false;
  }
  ExecutaBloco(doc, e.bloco);
  return true;
}

void ConfirmaEscrita(Documento& doc) {
  TDatabase* database = defaultSession().FindDatabase("Data_Base");
  if (database == nullptr || !database->Connected()) database = doc.Cabecalho().Database();
  if (database == nullptr || !database->Connected()) return;
  if (database->Handle()->engineTransactionOpen()) database->Commit();
}

}  // namespace vorna::engine
