// The statements the print families send, one `.sql` file each (printing/<family>/sql/<name>.sql), read with the
// library's one lookup of its statement files (shell/sql.h: Sql, SqlEmbutido).
//
// - SqlSemSelecao(name, selecao): a header statement whose file holds it as the run sends it for a sample list, so
//   that the corpus runs it whole: its last two lines are the selection SelecionaPorLista adds (" AND <coluna> IN
//   (...)" and " ORDER BY <ordem>"). Gives the statement the selection is added to: the other lines, joined by line
//   breaks. A file that does not end in that selection raises an error naming it.
// - ComEtiqueta(linhas, tag): a layout's variant of a model statement that differs from it only by its tag comment:
//   the tag right after the first keyword ("SELECT /*PRG#7919*/ NOTA_SAIDA..." and " BEGIN  /*PRG#7919*/"), in
//   place of the model's own tag comment where one follows that keyword ("SELECT /*PRG#7780*/ C.x" with
//   "/*PRG#6197*/": "SELECT /*PRG#6197*/ C.x"); no tag: unchanged. A first line without a keyword, or a model's tag
//   comment without its end, is refused (std::logic_error).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/engine/passos.h"
#include "shell/sql.h"

namespace vorna::engine {

using vorna::Sql;
using vorna::SqlEmbutido;
std::string SqlSemSelecao(std::string_view nome, const Selecao& selecao = kSelecaoNotaSaida);
std::vector<std::string> ComEtiqueta(std::vector<std::string> linhas, const char* tag);

}  // namespace vorna::engine
