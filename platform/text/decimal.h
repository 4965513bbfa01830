// The decimal digits of a double as the number texts of this layer use them (internal to the text layer).
#pragma once

#include <string>

namespace vorna::text_internal {

// value = 0.d1d2d3... * 10^exponent, with `digits` holding d1d2d3... without trailing zeros. Zero has no digits.
struct DecimalDigits {
  bool negative = false;
  bool nan = false;
  bool infinite = false;
  int exponent = 0;
  std::string digits;
};

// The exact binary value of `value` taken to 18 significant digits (ties to even, as the x87 unit stores it).
DecimalDigits exactDigits(double value);

// Rounds half away from zero so that no digit is left after `decimals` places after the decimal point. A value that
// rounds to zero loses its digits (its sign stays as it was).
void roundToDecimals(DecimalDigits& d, int decimals);

// Rounds half away from zero to at most `precision` significant digits.
void roundToPrecision(DecimalDigits& d, int precision);

}  // namespace vorna::text_internal
