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
// them. Nothing but departures follows the first line: a statement is either whole or derived, never both.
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

// Whether the text says it derives from another file's statement (its first line is "--@ como <name>").
bool derivesStatement(std::string_view text);

// The statement of file `name`, its departures made: `fileText` gives a file's text by name (nullopt: no such file).
// A missing file, a malformed departure, lines a departure does not find exactly once, a base that is the file itself
// or its own variant: std::runtime_error naming the file and what is wrong.
std::vector<std::string> resolveStatement(std::string_view name,
                                          const std::function<std::optional<std::string>(std::string_view)>& fileText);

}  // namespace vorna
