// Number masks as the printed forms use them: Delphi's FormatFloat with the decimal comma and the thousands point.
#pragma once
#include <string>
#include <string_view>

namespace vorna {
std::string FormatFloat(std::string_view mask, double value);
}
