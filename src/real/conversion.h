#pragma once

#include <cstdint>
#include <string_view>

#include "real/real6.h"

namespace real {

/// Outcome of scanning a decimal real: the value in extended precision, and
/// `stop` = 0 on success or the 1-based position where the scan stopped.
struct ScanResult {
  long double value = 0.0L;
  int stop = 0;
};

/// The text-to-number scan of StrToReal (leading blanks, sign, digits, point,
/// exponent in −4998..4998), without storing and without touching any
/// ConvStatus. The formula compiler calls it directly for constants.
/// Never throws: an overflow or invalid result of the arithmetic is a failed
/// scan.
ScanResult ScanReal(std::string_view text);

/// Success of a sequence of conversions. `conv_ok` is set to true only by
/// callers; conversions only ever clear it. `conv_code` is the result of the
/// last conversion: 0 = success, else the 1-based position where it stopped.
struct ConvStatus {
  int conv_code = 0;
  bool conv_ok = true;
};

/// Converts `text` to a Real6. On failure (including a value beyond the Real6
/// range) `result` := 0, `status.conv_code` := stop position, and
/// `status.conv_ok` := false. A value below the Real6 range gives 0 and
/// succeeds. Never throws.
void StrToReal(std::string_view text, Real6& result, ConvStatus& status);

/// Converts `text` (blanks, optional sign, digits) to a 32-bit integer, with
/// the same status rules as StrToReal.
void StrToInt(std::string_view text, std::int32_t& result, ConvStatus& status);

}  // namespace real
