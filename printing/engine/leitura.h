// Reads as data, beside the write blocks (Bloco, escrita.h): a read names its statement file and where each of its
// parameters comes from, and one call builds, binds and opens it, so a layout never binds a query by hand.
//
// - Parametro (escrita.h): the parameter's name, its source (any `Dado`: a column of the header or of the item row, of
//   another named query, a window value, a literal) and its type. A number binds the value as a float; a text binds
//   its text, and an empty text binds NULL, as a write block binds them.
// - ValorLigado: a value the run computed itself (an integer, a date, a number no source holds), bound as it is typed.
// - A parameter the statement does not have raises the database layer's error with the statement's name in front
//   ("<statement>: Parameter 'X' not found"); nothing is opened then. A source that is missing raises its own error.
// - Every call opens the query; its SQL is the statement file's lines (Sql), one per line, with the read's tag where
//   it names one (ComEtiqueta), unless the query is the caller's and keeps its own (Reabre).
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "printing/engine/passos.h"

namespace vorna::engine {

struct ValorLigado {
  const char* nome;
  Variant valor;
};

// The parameters most reads share: the invoice's key, the order's key (names bind without regard to case).
inline constexpr Parametro kPelaNota[] = {{"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};
inline constexpr Parametro kPeloPedido[] = {{"sequencial_pedido", Cab("SEQUENCIAL_PEDIDO")}};

struct Leitura {
  const char* instrucao = nullptr;  // the statement file (Sql)
  const char* etiqueta = nullptr;   // the layout's tag in place of the file's (ComEtiqueta); nullptr: as the file has it
  std::span<const Parametro> parametros{};
};

// A query of its own on "Data_Base" with the statement's lines, bound and opened; freed when the pointer goes, and
// also when binding or opening fails.
std::unique_ptr<TQuery> Abre(Documento& documento, const Leitura& leitura, std::initializer_list<ValorLigado> valores = {});
// A statement of its own on "Data_Base" that returns no rows (a mark written outside the document's blocks): bound
// as a read is, run, freed.
void Executa(Documento& documento, const Leitura& leitura, std::initializer_list<ValorLigado> valores = {});
// The same for a read or a statement whose values are all the caller's (a step that has no document).
std::unique_ptr<TQuery> Abre(const char* instrucao, std::initializer_list<ValorLigado> valores);
void Executa(const char* instrucao, std::initializer_list<ValorLigado> valores);
// A query the caller holds, closed, takes the statement's lines in place of its own SQL (values bound before are
// dropped); it is not opened (a run that binds it later, document by document).
void Substitui(TQuery& consulta, const char* instrucao);
// A query the caller holds takes the statement's lines in place of its own SQL (Substitui, with the read's tag), is
// bound and opened.
void Carrega(Documento& documento, TQuery& consulta, const Leitura& leitura, std::initializer_list<ValorLigado> valores = {});
// The document's named query (Documento::Consulta) with its own SQL: closed, bound, opened; gives it. Errors name the
// query.
TQuery& Reabre(Documento& documento, const char* consulta, std::span<const Parametro> parametros,
               std::initializer_list<ValorLigado> valores = {});
// The same for a query the caller holds under another name (the item query, a copy of a named query); `nome` is the
// name errors give.
void Reabre(Documento& documento, TQuery& consulta, std::string_view nome, std::span<const Parametro> parametros,
            std::initializer_list<ValorLigado> valores = {});

}  // namespace vorna::engine
