#include "app/calculator.h"

#include <cmath>

#include "messages/text.h"
#include "real/conversion.h"
#include "real/number_text.h"

namespace app {

void Calculator::Keys(std::string_view keys) {
  for (char key : keys) {
    Key(key);
  }
}

void Calculator::Key(char key) {
  const auto code = static_cast<unsigned char>(key);
  if (status_ == Status::kError && key != 'C' && key != 'c') {
    return;
  }
  if (key >= '0' && key <= '9') {
    CheckFirst();
    if (number_ == "0") {
      number_ = key;
    } else if (number_.size() < kMaxEntry) {
      number_ += key;
    }
  } else if (key == '.') {
    CheckFirst();
    if (number_.find('.') == std::string::npos && number_.size() < kMaxEntry) {
      number_ += '.';
    }
  } else if (code == 8 || code == 27) {
    CheckFirst();
    if (number_.size() <= 1) {
      number_.assign(1, '0');
    } else {
      number_.pop_back();
    }
  } else if (key == '_' || code == 241) {
    negative_ = !negative_;
  } else if (key == 'C' || key == 'c') {
    Clear();
  } else if (key == '+' || key == '-' || key == '*' || key == '/' ||
             key == '=' || key == '%' || key == '\r') {
    try {
      Operate(key);
    } catch (const real::ArithmeticFault&) {
      // A result beyond the Real6 range: the calculator shows it like any
      // other result it cannot show, and the program goes on.
      Error();
    }
  }
}

void Calculator::Operate(char key) {
  if (status_ == Status::kValid) {
    status_ = Status::kFirst;
    long double entry = DisplayValue();
    const long double operand = real::LoadReal6(operand_);
    if (key == '%') {
      entry = (pending_ == '+' || pending_ == '-')
                  ? real::RoundToReal6(operand * entry / 100.0L)
                  : real::RoundToReal6(entry / 100.0L);
    }
    switch (pending_) {
      case '+':
        SetDisplay(operand + entry);
        break;
      case '-':
        SetDisplay(operand - entry);
        break;
      case '*':
        SetDisplay(operand * entry);
        break;
      case '/':
        if (entry == 0.0L) {
          Error();
          return;
        }
        SetDisplay(operand / entry);
        break;
      default:
        // No pending operator: the entry itself (a percentage taken) is the
        // result.
        SetDisplay(entry);
        break;
    }
    if (status_ == Status::kError) {
      return;
    }
  }
  pending_ = key;
  operand_ = real::StoreReal6(DisplayValue());
}

std::string Calculator::Display() const {
  return negative_ ? "-" + number_ : number_;
}

void Calculator::Clear() {
  status_ = Status::kFirst;
  // assign(1, '0') rather than = "0", which trips GCC 12's -Wrestrict at -O3.
  number_.assign(1, '0');
  negative_ = false;
  pending_ = '=';
  operand_ = real::Real6{};
}

void Calculator::Error() {
  status_ = Status::kError;
  number_ = messages::Text(messages::MessageId::CalculatorError, language_);
  negative_ = false;
}

void Calculator::CheckFirst() {
  if (status_ == Status::kFirst) {
    status_ = Status::kValid;
    number_.assign(1, '0');
    negative_ = false;
  }
}

long double Calculator::DisplayValue() const {
  real::Real6 value;
  real::ConvStatus conv;
  // The entry is at most 15 digits and a point, and a shown result has at
  // most 15 integer digits, so the conversion cannot fail.
  real::StrToReal(number_, value, conv);
  const long double magnitude = real::LoadReal6(value);
  return negative_ ? -magnitude : magnitude;
}

void Calculator::SetDisplay(long double value) {
  const long double stored = real::RoundToReal6(value);
  std::string text = real::FixedText(std::fabs(stored), 10, 0);
  if (text.size() > kMaxResultText || text.find('E') != std::string::npos) {
    Error();
    return;
  }
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  number_ = text;
  negative_ = stored < 0.0L && text != "0";
}

}  // namespace app
