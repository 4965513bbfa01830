// The statements the print families send, one `.sql` file each (printing/<family>/sql/<name>.sql), built into the
// library so that it needs no files at run time. The corpus test runs the same files, so a statement exists once.
//
// - Sql(name): the statement's lines, one per line of its file (a last line break ends the last line), as the query takes them. A name that
//   has no file raises an error naming it.
// - SqlEmbutido(): every embedded file, as (name, text), for the checks.
// - SqlSemSelecao(name, selecao): a header statement whose file holds it as the run sends it for a sample list, so
//   that the corpus runs it whole: its last two lines are the selection SelecionaPorLista adds (" AND <coluna> IN
//   (...)" and " ORDER BY <ordem>"). Gives the statement the selection is added to: the other lines, joined by line
//   breaks. A file that does not end in that selection raises an error naming it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/engine/passos.h"

namespace vorna::engine {

std::vector<std::string> Sql(std::string_view nome);
const std::vector<std::pair<std::string, std::string>>& SqlEmbutido();
std::string SqlSemSelecao(std::string_view nome, const Selecao& selecao = kSelecaoNotaSaida);

}  // namespace vorna::engine
