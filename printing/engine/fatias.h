// Fixed-width slices of a text, as forms print a long text on consecutive lines: characters 1 to w, w+1 to 2w, and
// so on. Only slices that are not empty are given, at most `maximo` of them; what lies beyond the last one is not
// printed. Widths count characters. A width or a maximum of 0 or less gives no slice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorna::engine {

std::vector<std::string> Fatias(std::string_view texto, int largura, int maximo);

}  // namespace vorna::engine
