// Fuzz target: the number conversions of typed texts. The input is the text.
// Checks that ScanReal, StrToReal and StrToInt never crash or throw, keep
// their stop positions inside the text (or one behind it), agree with each
// other, and that a converted value survives its exponent text (the form the
// parameter file stores) unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "real/conversion.h"
#include "real/number_text.h"
#include "real/real6.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const int past_end = static_cast<int>(text.size()) + 1;

  real::ScanResult scan = real::ScanReal(text);
  FUZZ_CHECK(scan.stop >= 0 && scan.stop <= past_end);

  real::Real6 value{{1, 2, 3, 4, 5, 6}};
  real::ConvStatus status;
  real::StrToReal(text, value, status);
  FUZZ_CHECK(status.conv_code >= 0 && status.conv_code <= past_end);
  FUZZ_CHECK(status.conv_ok == (status.conv_code == 0));
  if (scan.stop != 0) {
    FUZZ_CHECK(status.conv_code == scan.stop);
    FUZZ_CHECK(value == real::Real6{});
  } else if (!real::FitsInReal6(scan.value)) {
    FUZZ_CHECK(status.conv_code == past_end);
  } else {
    FUZZ_CHECK(status.conv_code == 0);
    FUZZ_CHECK(real::LoadReal6(value) == real::RoundToReal6(scan.value));
    // Round trip through the 23-character text of the parameter file.
    std::string stored = real::ExponentText(real::LoadReal6(value));
    real::Real6 again;
    real::ConvStatus again_status;
    real::StrToReal(stored, again, again_status);
    FUZZ_CHECK(again_status.conv_code == 0);
    FUZZ_CHECK(real::LoadReal6(again) == real::LoadReal6(value));
    // The fixed-point text the input dialog shows must convert back.
    std::string shown = real::FixedText(real::LoadReal6(value), 4, 8);
    real::ConvStatus shown_status;
    real::StrToReal(shown, again, shown_status);
    FUZZ_CHECK(shown_status.conv_code == 0);
  }

  std::int32_t integer = 7;
  real::ConvStatus int_status;
  real::StrToInt(text, integer, int_status);
  FUZZ_CHECK(int_status.conv_code >= 0 && int_status.conv_code <= past_end);
  if (int_status.conv_code != 0) {
    FUZZ_CHECK(integer == 0);
  }
  return 0;
}
