/*
 * Finds embedded statements by name and appends their lines to a query.
 */
#include "shell/sql.h"

#include "platform/db/statement_file.h"

namespace vorna {

std::vector<std::string> Sql(std::string_view nome) {
  // The callback looks files up by exact name; nullopt reports no match.
  return resolveStatement(nome, [](std::string_view arquivo) -> std::optional<std::string> {
    for (const auto& [nomeDoArquivo, texto] : SqlEmbutido())
      if (nomeDoArquivo == arquivo) return texto;
    return std::nullopt;
  });
}

void AdicionaSql(TQuery& q, std::string_view nome) {
  for (const std::string& linha : Sql(nome)) q.SQL().Add(linha);
}

}  // namespace vorna
