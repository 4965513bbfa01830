/*
 * Builds a query from a statement's lines, binds its parameters, then opens or executes it. The
 * SQL goes in before the values, because parameters are looked up by name in the statement the
 * query holds. Functions that create the query own it through a unique_ptr, so an exception while
 * binding or opening frees it; the others work on a query held elsewhere and leave it closed when
 * binding fails.
 */
#include "printing/engine/leitura.h"

#include <string>
#include <vector>

#include "printing/engine/sql.h"

namespace vorna::engine {

namespace {
std::vector<std::string> linhas(const Leitura& l) {
  return l.etiqueta == nullptr ? Sql(l.instrucao) : ComEtiqueta(Sql(l.instrucao), l.etiqueta);
}

// The try covers only the lookup: the caller sets the value on the returned reference, so an error
// raised while setting it comes through without the prefix.
TParam& parametro(TQuery& q, std::string_view instrucao, const char* nome) {
  try {
    return q.ParamByName(nome);
  } catch (const EDatabaseError& e) {
    throw EDatabaseError(std::string(instrucao) + ": " + e.what());
  }
}

// Sources are bound first and the caller's values last, so a name present in both lists ends with
// the caller's value.
void liga(Documento& doc, TQuery& q, std::string_view instrucao, std::span<const Parametro> parametros,
          std::initializer_list<ValorLigado> valores) {
  for (const Parametro& p : parametros) {
    const Variant v = doc.Le(p.dado);
    if (p.tipo == TipoParametro::Numero)
      parametro(q, instrucao, p.nome).AsFloat(v.toDouble());
    else
      parametro(q, instrucao, p.nome).AsString(v.toString());
  }
  for (const ValorLigado& v : valores) parametro(q, instrucao, v.nome).setValue(v.valor);
}
}  // namespace

std::unique_ptr<TQuery> Abre(Documento& doc, const Leitura& l, std::initializer_list<ValorLigado> valores) {
  auto q = ConsultaPropria(linhas(l));
  liga(doc, *q, l.instrucao, l.parametros, valores);
  q->Open();
  return q;
}

void Executa(Documento& doc, const Leitura& l, std::initializer_list<ValorLigado> valores) {
  auto q = ConsultaPropria(linhas(l));
  liga(doc, *q, l.instrucao, l.parametros, valores);
  q->ExecSQL();
}

std::unique_ptr<TQuery> Abre(const char* instrucao, std::initializer_list<ValorLigado> valores) {
  auto q = ConsultaPropria(Sql(instrucao));
  for (const ValorLigado& v : valores) parametro(*q, instrucao, v.nome).setValue(v.valor);
  q->Open();
  return q;
}

void Executa(const char* instrucao, std::initializer_list<ValorLigado> valores) {
  auto q = ConsultaPropria(Sql(instrucao));
  for (const ValorLigado& v : valores) parametro(*q, instrucao, v.nome).setValue(v.valor);
  q->ExecSQL();
}

namespace {
// Without the Clear, the new lines would be appended to the old statement.
void substitui(TQuery& q, const std::vector<std::string>& linhas) {
  q.Close();
  q.SQL().Clear();
  for (const std::string& linha : linhas) q.SQL().Add(linha);
}
}  // namespace

void Substitui(TQuery& q, const char* instrucao) { substitui(q, Sql(instrucao)); }

void Carrega(Documento& doc, TQuery& q, const Leitura& l, std::initializer_list<ValorLigado> valores) {
  substitui(q, linhas(l));
  liga(doc, q, l.instrucao, l.parametros, valores);
  q.Open();
}

TQuery& Reabre(Documento& doc, const char* consulta, std::span<const Parametro> parametros,
               std::initializer_list<ValorLigado> valores) {
  TQuery& q = doc.Consulta(consulta);
  Reabre(doc, q, consulta, parametros, valores);
  return q;
}

void Reabre(Documento& doc, TQuery& q, std::string_view nome, std::span<const Parametro> parametros,
            std::initializer_list<ValorLigado> valores) {
  // Closing first makes Open run the statement again with values read from the rows the sources
  // stand on now.
  q.Close();
  liga(doc, q, nome, parametros, valores);
  q.Open();
}

}  // namespace vorna::engine
