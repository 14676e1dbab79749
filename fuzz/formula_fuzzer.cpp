// Fuzz target: the formula compiler and the evaluator. The input is a formula
// text (CP437 bytes, any length). Checks that compiling never crashes and
// gives either a well-formed error (whose box lines keep the caret under the
// formula) or code that ends in Op::End, that letter
// case does not matter, and that evaluating the code at a few points gives a
// Real6 value or one of the three arithmetic faults.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/compile_formula.h"
#include "formula/disassemble.h"
#include "formula/evaluate_formula.h"
#include "fuzz_check.h"
#include "messages/run_messages.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace {

void CheckError(std::string_view text, const formula::CompileError& error) {
  const int number = formula::CompileErrorNumber(error.kind);
  FUZZ_CHECK(number >= 0 && number <= 7);
  FUZZ_CHECK(error.position >= 1 &&
             error.position <= static_cast<int>(text.size()) + 1);
  const std::vector<std::string> box =
      messages::CompileErrorBoxLines(text, error, messages::Language::German);
  FUZZ_CHECK(box.size() == 4);
  FUZZ_CHECK(box[0].size() == box[1].size());
  FUZZ_CHECK(box[1].find('^') != std::string::npos);
}

void CheckEvaluation(const formula::CodeField& code,
                     long double x,
                     long double y) {
  try {
    long double value = formula::EvaluateFormula(code, x, y);
    FUZZ_CHECK(real::RoundToReal6(value) == value);
  } catch (const real::ArithmeticFault& fault) {
    FUZZ_CHECK(fault.kind() == real::Fault::DivisionByZero ||
               fault.kind() == real::Fault::Overflow ||
               fault.kind() == real::Fault::InvalidOperation);
  }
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
  formula::CompileResult result = formula::CompileFormula(text);
  formula::CompileResult upper = formula::CompileFormula(UpperCased(text));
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
  std::string listing = formula::Disassemble(result.code);
  FUZZ_CHECK(listing.size() >= 3 &&
             listing.compare(listing.size() - 3, 3, "End") == 0);

  const long double kPoints[][2] = {
      {0.0L, 0.0L},
      {1.0L, -1.0L},
      {real::RoundToReal6(-8.0L), real::RoundToReal6(0.3718L)},
      {real::RoundToReal6(1e30L), real::RoundToReal6(-1e-30L)},
      {real::kMaxReal6, -real::kMaxReal6},
  };
  for (const auto& point : kPoints) {
    CheckEvaluation(result.code, point[0], point[1]);
  }
  return 0;
}
