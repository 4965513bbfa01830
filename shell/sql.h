// The statements the library sends, one file each (the shell's shell/sql/<name>.sql, each print family's
// printing/<family>/sql/<name>.sql, and the clauses a step adds to a statement, <name>.clause), built into the
// library so that it needs no files at run time. A file may be another's statement with named departures
// (platform/db/statement_file.h), made when it is read. The corpus test runs the same files, so a statement exists
// once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/db.h"

namespace vorna {

// The statement's lines, one per line of its file (a last line break ends the last line), as the query takes them.
// A name that has no file raises an error naming it.
std::vector<std::string> Sql(std::string_view nome);

// Adds the statement's lines to the query's SQL, after what it holds.
void AdicionaSql(TQuery& q, std::string_view nome);

// Every embedded file, as (name, text), for the checks.
const std::vector<std::pair<std::string, std::string>>& SqlEmbutido();

}  // namespace vorna
