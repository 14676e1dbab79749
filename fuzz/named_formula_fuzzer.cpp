// Fuzz target: the named grammar of system formulas and its binary64
// evaluators. The input is a formula text (CP437 bytes, any length),
// compiled against a fixed symbol table. Checks that compiling never
// crashes and gives either a well-formed error (whose box lines keep the
// caret under the formula) or code that ends in Op::End and disassembles,
// that letter case does not matter, and that evaluating the code at a few
// points gives a finite value or one of the three arithmetic faults, the
// dual-number evaluator the same value to the bit or the same fault.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/disassemble.h"
#include "formula/named_formula.h"
#include "fuzz_check.h"
#include "messages/run_messages.h"
#include "real/arithmetic_fault.h"

namespace {

const formula::SymbolTable& Symbols() {
  static const formula::SymbolTable symbols = {
      .variables = {"x", "y", "x'", "v_1"},
      .parameters = {"a", "sigma", "e"},
      .definitions = {"r"},
  };
  return symbols;
}

void CheckError(std::string_view text, const formula::CompileError& error) {
  const int number = formula::CompileErrorNumber(error.kind);
  FUZZ_CHECK(number >= 0 && number <= 9);
  FUZZ_CHECK(error.position >= 1 &&
             error.position <= static_cast<int>(text.size()) + 1);
  const std::vector<std::string> box =
      messages::CompileErrorBoxLines(text, error, messages::Language::German);
  FUZZ_CHECK(box.size() == 4);
  FUZZ_CHECK(box[0].size() == box[1].size());
  FUZZ_CHECK(box[1].find('^') != std::string::npos);
}

bool IsArithmeticFault(real::Fault fault) {
  return fault == real::Fault::DivisionByZero ||
         fault == real::Fault::Overflow ||
         fault == real::Fault::InvalidOperation;
}

struct Outcome {
  std::uint64_t bits = 0;
  std::optional<real::Fault> fault;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void CheckEvaluation(const formula::CodeField& code, double t, double v) {
  const double variables[] = {v, -v, t * v, 0.5};
  const double parameters[] = {t, 10.0, 2.718281828459045};
  const double definitions[] = {v * t};
  const double definition_gradients[] = {t, 0.0, 0.0, 0.0, v};
  const formula::NamedValues values{t, variables, parameters, definitions};
  Outcome plain, dual;
  try {
    const double value = formula::EvaluateNamedFormula(code, values);
    FUZZ_CHECK(std::isfinite(value));
    plain.bits = std::bit_cast<std::uint64_t>(value);
  } catch (const real::ArithmeticFault& fault) {
    FUZZ_CHECK(IsArithmeticFault(fault.kind()));
    plain.fault = fault.kind();
  }
  try {
    double gradient[4];
    double d_dt = 0.0;
    dual.bits = std::bit_cast<std::uint64_t>(formula::EvaluateNamedFormulaDual(
        code, values, {definition_gradients}, gradient, d_dt));
  } catch (const real::ArithmeticFault& fault) {
    dual.fault = fault.kind();
  }
  FUZZ_CHECK(dual == plain);
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const formula::CompileResult result =
      formula::CompileNamedFormula(text, Symbols());
  const formula::CompileResult upper =
      formula::CompileNamedFormula(UpperCased(text), Symbols());
  FUZZ_CHECK(result.ok() == upper.ok());
  FUZZ_CHECK(result.code_length == upper.code_length);
  FUZZ_CHECK(result.code.code == upper.code.code);
  if (!result.ok()) {
    CheckError(text, *result.error);
    FUZZ_CHECK(*upper.error == *result.error);
    return 0;
  }
  FUZZ_CHECK(result.code_length >= 1 &&
             result.code_length <= static_cast<int>(formula::kCodeFieldSize));
  FUZZ_CHECK(result.code.code[result.code_length - 1] ==
             static_cast<std::uint8_t>(formula::Op::End));
  const std::string listing = formula::DisassembleNamed(result.code);
  FUZZ_CHECK(listing.size() >= 3 &&
             listing.compare(listing.size() - 3, 3, "End") == 0);

  const double kPoints[][2] = {
      {0.0, 0.0}, {1.0, -1.0}, {0.5, 2.0}, {-3.0, 1e-300}, {1e300, -1.5},
  };
  for (const auto& point : kPoints) {
    CheckEvaluation(result.code, point[0], point[1]);
  }
  return 0;
}
