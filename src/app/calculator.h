#pragma once

#include <string>
#include <string_view>

#include "messages/language.h"
#include "real/real6.h"

namespace app {

/// The engine of the desk calculator: key characters in, display text out.
/// It calculates from left to right with one pending operator; every value
/// it keeps is a Real6, and arithmetic between them runs in extended
/// precision and is rounded to Real6 when stored.
///
/// Keys (CP437 characters): '0'..'9' and '.' build the entry (at most
/// kMaxEntry characters); '\b' and 27 (the left-arrow button) remove the last
/// character; '_' and 241 (the ± button) change the sign; 'C' or 'c' clears
/// everything; '+', '-', '*', '/', '=' and '\r' apply the pending operator;
/// '%' turns the entry into a percentage of the pending operand (for + and -)
/// or divides it by 100 (for * and /). Other keys are ignored.
///
/// Division by zero, a result beyond the Real6 range, or a result whose
/// fixed-point text with ten decimals is longer than kMaxResultText shows
/// "Error"; after that only C is accepted. Results are shown without
/// trailing zeros and without a trailing point.
class Calculator {
 public:
  static constexpr int kMaxEntry = 15;
  static constexpr int kMaxResultText = 26;

  /// "Error" is shown in `language`.
  explicit Calculator(messages::Language language) : language_(language) {
    Clear();
  }

  /// Handles one key.
  void Key(char key);
  /// Handles each character of `keys` in turn.
  void Keys(std::string_view keys);

  /// The display: "-" before a negative number, the number, or "Error".
  std::string Display() const;
  bool HasError() const { return status_ == Status::kError; }

 private:
  enum class Status { kFirst, kValid, kError };

  void Clear();
  void Error();
  /// Starts a fresh entry when the display holds a result.
  void CheckFirst();
  /// The number shown, with its sign, as a Real6-rounded value.
  long double DisplayValue() const;
  /// Stores `value` as a Real6 and shows it (or "Error" when it is too long).
  void SetDisplay(long double value);
  void Operate(char key);

  Status status_ = Status::kFirst;
  std::string number_;
  bool negative_ = false;
  char pending_ = '=';
  real::Real6 operand_;
  messages::Language language_;
};

}  // namespace app
