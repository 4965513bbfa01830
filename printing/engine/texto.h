// Texts of the body that take more than one print line: a text with line breaks printed piece by piece (slices of a
// long text are fatias.h).
//
// - ImprimeMultilinha(documento, forma, texto, linha, proxima): the pieces of a text that may hold carriage returns
//   (with or without line feeds), each through StripSpecialChars, at forma.coluna: the first on `linha`, and after
//   each piece that ended at a carriage return the next on the line `proxima()` gives (the caller's line and count
//   rules: the invoicing forms count every piece as a body line, the return forms one for the whole text). A text
//   without any carriage return prints whole on `linha` (its line feeds print as blanks). Otherwise the line feeds
//   go before the first break is looked for, so that a line feed ahead of it does not shift the cut. forma.mantemQuebra:
//   a piece keeps its carriage return (the return forms; the report prints it as a blank), else it ends before it.
//   Gives the line the last call left the text on: the line of the last piece, or one further when the text ended
//   with a break.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "printing/engine/documento.h"

namespace vorna::engine {

struct Multilinha {
  int coluna = 0;
  bool mantemQuebra = false;
};

int ImprimeMultilinha(Documento& documento, const Multilinha& forma, std::string_view texto, int linha,
                      const std::function<int()>& proxima);

}  // namespace vorna::engine
