#pragma once

#include <string>

#include "real/real6.h"

namespace real {

/// The 23-character exponent text of a value that a Real6 holds, as written
/// to the parameter file and used for axis labels: sign position (blank or
/// "-"), one digit, ".", 14 digits, "E", exponent sign, four exponent digits.
/// Digits come from the exact decimal expansion rounded to 18 significant
/// digits (nearest), then to 15 (halves up, on the magnitude, carrying into
/// the exponent when all digits were 9s). Any finite long double works;
/// infinities and NaNs give " INF", "-INF", " NAN".
/// Examples: 0 → " 0.00000000000000E+0000", -8 → "-8.00000000000000E+0000",
/// the Real6 nearest to 0.2 → " 2.00000000000045E-0001".
std::string ExponentText(long double value);

/// Fixed-point text: "-" for negative values (also when they round to 0, as
/// in "-0.000"), the integer digits (a single 0 below 1), ".", exactly
/// `decimals` (≥ 0; no point for 0) decimals of the exact value rounded half
/// away from zero, padded with leading blanks to `width` (never cut: callers
/// with a fixed field cut it themselves). Magnitudes of 1E36 and above come
/// out as the long exponent form instead (sign position, one digit, ".", 17
/// digits, "E", sign, four digits; 18 significant digits rounded to nearest),
/// padded the same way.
/// Examples: FixedText(-8, 4, 8) == " -8.0000"; FixedText(1.5, 3, 8) ==
/// "   1.500"; the Real6 nearest to 1E37 gives " 9.99999999999724758E+0036".
std::string FixedText(long double value, int decimals, int width);

/// The double nearest to the shortest decimal (at most 15 significant
/// digits) that the store rounds to `value` again: the number as it was
/// typed, for computations in binary64. 0.2 typed into a Real6 becomes the
/// double 0.2, not the Real6 nearest to it. Assumes a finite value.
double DecimalDouble(const Real6& value);

}  // namespace real
