// Fixed-width slices of a text, as forms print a long text on consecutive lines: characters 1 to w, w+1 to 2w, and
// so on. Only slices that are not empty are given, at most `maximo` of them; what lies beyond the last one is not
// printed. Widths count characters. A width or a maximum of 0 or less gives no slice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorna::engine {

std::vector<std::string> Fatias(std::string_view texto, int largura, int maximo);

// A text wrapped at words into lines of at most `largura` characters: each line breaks after the last blank or tab
// that keeps it within the width, and that break character is dropped; a word longer than the width stays whole on
// a line of its own. Nothing else of the text is lost. An empty text gives no line; a width of 0 or less gives the
// text as one line.
std::vector<std::string> QuebraPalavras(std::string_view texto, int largura);

}  // namespace vorna::engine
