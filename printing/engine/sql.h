// The statements the print families send, one `.sql` file each (printing/<family>/sql/<name>.sql), built into the
// library so that it needs no files at run time. The corpus test runs the same files, so a statement exists once.
//
// - Sql(name): the statement's lines, one per line of its file (a last line break ends the last line), as the query takes them. A name that
//   has no file raises an error naming it.
// - SqlEmbutido(): every embedded file, as (name, text), for the checks.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorna::engine {

std::vector<std::string> Sql(std::string_view nome);
const std::vector<std::pair<std::string, std::string>>& SqlEmbutido();

}  // namespace vorna::engine
