#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "real/real6.h"

namespace real {

/// Outcome of scanning a decimal real: the value in extended precision, and
/// `stop` = 0 on success or the 1-based position where the scan stopped.
struct ScanResult {
  long double value = 0.0L;
  int stop = 0;
};

/// The text-to-number scan of StrToReal, without storing and without
/// touching any ConvStatus. The formula compiler calls it directly for
/// constants. Accepted: leading blanks (0x20 only), one optional sign, digits
/// with an optional "." and more digits (at least one character of them, so
/// "5", "5.", ".5" and a lone "." are numbers), then optionally "E" or "e",
/// an optional sign and the exponent digits (−4998..4998; no digit at all
/// means exponent 0). Nothing may follow.
///
/// The value is built in extended precision: value := value × 10 + digit for
/// every digit, then one multiplication (or division) by 10^|exponent −
/// fraction digits| rounded to nearest extended, then the sign. It is not
/// rounded to a Real6: check FitsInReal6 before storing it.
///
/// `stop` on failure: the position of the first character not accepted
/// (1 for an empty text), the position just behind the exponent digits when
/// the exponent leaves −4998..4998, or the position just behind the text when
/// it ends right after the "E" or its sign, or when the value overflows the
/// extended range.
/// Never throws.
ScanResult ScanReal(std::string_view text);

/// Success of a sequence of conversions. `conv_ok` is set to true only by
/// callers; conversions only ever clear it. `conv_code` is the result of the
/// last conversion: 0 = success, else the 1-based position where it stopped.
struct ConvStatus {
  int conv_code = 0;
  bool conv_ok = true;
};

/// True when `value` can be stored as a Real6 without the overflow fault
/// (after the store's rounding); false for infinities and NaNs.
bool FitsInReal6(long double value);

/// Converts `text` to a Real6. On failure (including a value beyond the Real6
/// range, which stops just behind the text) `result` := 0,
/// `status.conv_code` := stop position, and `status.conv_ok` := false; on
/// success `status.conv_code` := 0 and `conv_ok` is left as it was. A value
/// below the Real6 range gives 0 and succeeds. Never throws.
void StrToReal(std::string_view text, Real6& result, ConvStatus& status);

/// The double nearest to the number `text` as ScanReal takes it (blanks, a
/// sign, digits, "." and an exponent): the number as typed, for the
/// computations in binary64. A value below the double range is 0 (with its
/// sign); nothing when the scan refuses `text` or it lies beyond the double
/// range. Never throws.
/// Examples: "0.1234567890123456" gives 0.1234567890123456, " +1E-9" 1e-9.
std::optional<double> NearestDouble(std::string_view text);

/// Converts `text` (blanks, optional sign, at least one digit, nothing after)
/// to a 32-bit integer, with the same status rules as StrToReal. A value
/// beyond the 32-bit range fails at the digit that leaves it. Never throws.
void StrToInt(std::string_view text, std::int32_t& result, ConvStatus& status);

}  // namespace real
