// A statement file holds its statement whole, or says it is another file's statement with named departures:
//
//   --@ como cabecalho_nota_avulsa
//   --@ troca a etiqueta do programa
//   SELECT /*PRG#6197*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,
//   --@ por
//   SELECT /*PRG#7780*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,
//   --@ fim
//
// The first line names the base (itself a whole statement or one with departures of its own). Each departure has a
// name that says what it changes, the lines of the statement it takes (consecutive, byte for byte as they stand
// there once the departures above it are made, and found exactly once) and the lines that stand in their place
// (none: the lines go). A departure that adds lines names the line they go after or before and gives it back with
// them. A long run is named by its first lines, "--@ até" and its last lines (found once after the first ones), not
// quoted whole. Nothing but departures follows the first line: a statement is either whole or derived, never both.
//
// Two more lines say that a statement holds another's:
//   --@ com as trocas de <variant>   among the departures: that variant's departures (not its base) made here too,
//                                    where two variants differ from their bases alike (a form and its rural
//                                    property's form);
//   --@ inclui <statement>           in a whole statement or among a departure's new lines: that statement's lines
//                                    in its place (a query that another sends whole as a subquery or a branch).
//
// The departures are applied when the statement is read, so a base and its variants cannot drift apart, and the
// corpus runs the variants' statements as sent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

// A statement file's text as lines: a line break ends a line, and a last line without one is a line all the same.
std::vector<std::string> statementLines(std::string_view text);

// Whether the text is made from other files' statements: its first line is "--@ como <name>", or it includes one.
bool derivesStatement(std::string_view text);

// The statement of file `name`, its departures made: `fileText` gives a file's text by name (nullopt: no such file).
// A missing file, a malformed departure, lines a departure does not find exactly once, a statement made of itself
// (through its bases, the variants whose departures it makes or what it includes): std::runtime_error naming the
// file and what is wrong.
std::vector<std::string> resolveStatement(std::string_view name,
                                          const std::function<std::optional<std::string>(std::string_view)>& fileText);

}  // namespace vorna
