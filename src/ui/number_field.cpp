#include "ui/number_field.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "real/conversion.h"
#include "real/number_text.h"

namespace ui {

namespace {

// True when the cut fixed-point text `shown` of the full text `full` no
// longer tells the value's magnitude.
bool LosesMagnitude(long double value,
                    const std::string& full,
                    const std::string& shown) {
  if (value == 0) {
    return false;
  }
  if (full.size() > shown.size()) {
    const std::size_t point = full.find('.');
    if (full.find('E') != std::string::npos || point == std::string::npos ||
        point > shown.size()) {
      return true;
    }
  }
  return shown.find_first_of("123456789") == std::string::npos;
}

// `value` with `digits` significant digits as "[-]D[.DDD]E[-]X": no "+", no
// leading zeros in the exponent, no trailing zeros in the mantissa.
std::string ShortExponentText(long double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
  std::string_view text(buffer);
  const std::size_t e = text.find('e');
  std::string mantissa(text.substr(0, e));
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') {
      mantissa.pop_back();
    }
    if (mantissa.back() == '.') {
      mantissa.pop_back();
    }
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return mantissa + "E" + std::to_string(exponent);
}

// True when `text` reads back as a value a Real6 can hold.
bool ReadsBack(const std::string& text) {
  const real::ScanResult scan = real::ScanReal(text);
  return scan.stop == 0 && real::FitsInReal6(scan.value);
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string NumberFieldText(long double value, int decimals, int width) {
  const std::string full = real::FixedText(value, decimals, width);
  const std::string shown = full.substr(0, kNumberFieldLength);
  if (!LosesMagnitude(value, full, shown)) {
    return shown;
  }
  // Fewer digits until the text fits; rounding up next to the top of the
  // Real6 range may leave it, so that is tried with fewer digits too.
  for (int digits = kNumberFieldLength; digits >= 1; --digits) {
    const std::string text = ShortExponentText(value, digits);
    if (static_cast<int>(text.size()) <= kNumberFieldLength &&
        ReadsBack(text)) {
      return PadLeft(text, width);
    }
  }
  return shown;
}

}  // namespace ui
