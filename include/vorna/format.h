// Number masks as the printed forms use them: Delphi's FormatFloat with the decimal comma and the thousands point,
// whatever the machine's locale. FormatFloat("###,###,##0.00", 1234.5) is "1.234,50"; FormatFloat("00#.###", 12.5)
// is "012,5". Rounding and sections as platform/text/text.h states them.
#pragma once
#include <string>
#include <string_view>

namespace vorna {
std::string FormatFloat(std::string_view mask, double value);
}
