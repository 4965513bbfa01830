// The letter case of an edit that keeps its text in one case (the window kit's TEdit::CharCase), beside the text
// layer's UpperCase/LowerCase, which change a to z only (the library's rule for its own texts).
//
// Contract:
// - AnsiUpperCase/AnsiLowerCase change every letter that has a one-letter partner in the other case: a to z, the
//   accented letters of Latin-1 (à to þ and back, ÿ and Ÿ), Latin Extended-A, Greek and Cyrillic ("Caminhão baú" ->
//   "CAMINHÃO BAÚ"). Letters without such a partner (ß, ĸ, ŉ, µ), every other character and bytes that are not UTF-8
//   stay as they are; the number of characters never changes.
#pragma once

#include <string>
#include <string_view>

namespace vorna {

std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

}  // namespace vorna
