/*
 * Turns a Statement value into the SQL that a TQuery runs. The value leads to a file name, the
 * name to an entry of the embedded files, and the entry to its own text or, where the file derives
 * from another one, to a resolved text. loadStatement hands that text to the query line by line;
 * bindSearchFilters then fills the parameters of the SQL so loaded, so it has to come second. The
 * resolved texts are kept in a static map that later calls share.
 */
#include "orders/statements.h"

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/db/statement_file.h"

namespace vorna::orders {
namespace {

const char* fileOf(Statement s) {
  // With no default label a compiler can point out an enumerator left out here; a value outside
  // the enum falls through to the throw.
  switch (s) {
    case Statement::Empresa: return "empresas_permitidas";
    case Statement::VerificaPermissao: return "permissao_usuario_pedidos";
    case Statement::RegioesVenda: return "lista_regioes_venda";
    case Statement::RegioesVendaUsuario: return "lista_regioes_venda_usuario";
    case Statement::CondicoesPagamento: return "lista_condicoes_pagamento";
    case Statement::EspeciesCobranca: return "lista_especies_cobranca";
    case Statement::RegiaoVendaDoUsuario: return "regiao_venda_do_usuario";
    case Statement::EspecieCobranca: return "pedidos_especie_cobranca";
    case Statement::PedidoCarteira: return "totais_especie_cobranca";
    case Statement::EspeciesCobrancaAlteracao: return "lista_especies_cobranca_alteracao";
    case Statement::AlteraEspecieCobranca: return "altera_especie_cobranca_pedidos";
    case Statement::HistoricoAlteracao: return "historico_especie_cobranca";
  }
  throw std::logic_error("unknown statement");
}

const std::pair<std::string, std::string>& entryOf(Statement s) {
  const std::string_view file = fileOf(s);
  for (const auto& entry : embeddedStatements())
    if (entry.first == file) return entry;
  // The build embeds every file of orders/sql; a missing one is a broken build, not a user's error.
  throw std::logic_error("statement file orders/sql/" + std::string(file) + ".sql is not built in");
}

}  // namespace

const std::string& statementFile(Statement s) { return entryOf(s).first; }

const std::string& statementText(Statement s) {
  // A file that says it is another's statement with departures is sent with them made, so the totals cannot drift
  // from the order list they count; the texts are made once, on first use.
  static const std::map<Statement, std::string> derived = [] {
    const auto fileText = [](std::string_view name) -> std::optional<std::string> {
      for (const auto& [file, text] : embeddedStatements())
        if (file == name) return text;
      // An unknown name gives nullopt instead of a throw, which leaves the response to
      // resolveStatement.
      return std::nullopt;
    };
    std::map<Statement, std::string> texts;
    for (Statement each : kAllStatements) {
      if (!derivesStatement(entryOf(each).second)) continue;
      std::string text;
      for (const std::string& line : resolveStatement(fileOf(each), fileText)) text += line + "\n";
      texts.emplace(each, std::move(text));
    }
    return texts;
  }();
  const auto found = derived.find(s);
  return found != derived.end() ? found->second : entryOf(s).second;
}

void loadStatement(TQuery& q, Statement s) {
  // Fetched before the Clear, so a throw for a missing file leaves the query's earlier SQL in
  // place.
  const std::string& text = statementText(s);
  q.SQL().Clear();
  std::size_t start = 0;
  // Empty lines inside the text are kept, but a final newline adds none: "A\r\n\nB\n" gives A, an
  // empty line and B.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    q.SQL().Add(line);
    start = end + 1;
  }
}

void bindSearchFilters(TQuery& q, const SearchFilters& f) {
  q.ParamByName("CODIGO_EMPRESA").AsFloat(f.codigoEmpresa);
  // A TDateTime counts days and holds the time as a fraction, so 10.75 is bound as 10.
  q.ParamByName("DATA_INICIAL").AsDateTime(std::trunc(f.dataInicial));
  q.ParamByName("DATA_FINAL").AsDateTime(std::trunc(f.dataFinal));
  q.ParamByName("REGIAO_VENDA").AsFloat(f.regiaoVenda);
  q.ParamByName("ESPECIE_COBRANCA").AsFloat(f.especieCobranca);
  q.ParamByName("CONDICAO_PAGAMENTO").AsString(f.condicaoPagamento);
}

}  // namespace vorna::orders
