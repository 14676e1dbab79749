// The one report of a failed run: every kind of run says a cancel, a
// compile error and what it has to say at its end the same way.
#include "cli/run_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "messages/language.h"

namespace cli {
namespace {

constexpr formula::CompileError kNoOperand{
    formula::CompileErrorKind::OperandExpected, 3};

model::Problem Scalar() {
  model::Problem problem;
  problem.formula = "y+*x";
  return problem;
}

model::OdeProblem System() {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"y", "y+*x"};
  problem.definitions = {{"r", "x+*y"}};
  return problem;
}

TEST(ReportFailedRunTest, EveryKindReportsTheSameWay) {
  const std::string caret =
      "y+*x\n  ^\nConstant, variable or function expected\n";
  const struct {
    const char* kind;
    std::function<std::optional<int>(std::ostream&)> report;
    std::optional<int> exit_code;
    std::string err;
  } rows[] = {
      {"scalar cancelled",
       [](std::ostream& err) {
         return ReportFailedRun(compute::Result(compute::Cancelled{}), Scalar(),
                                err, messages::Language::English);
       },
       kExitInterrupted, ""},
      {"system cancelled",
       [](std::ostream& err) {
         return ReportFailedRun(compute::Result(compute::Cancelled{}), System(),
                                err, messages::Language::English);
       },
       kExitInterrupted, ""},
      {"continuation cancelled",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::ContinuationResult(compute::Cancelled{}), System(), err,
             messages::Language::English);
       },
       kExitInterrupted, ""},
      {"scalar formula",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::Result(compute::ProblemCompileError{0, kNoOperand}),
             Scalar(), err, messages::Language::English);
       },
       kExitCompileError, caret},
      {"system formula",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::Result(compute::ProblemCompileError{1, kNoOperand}),
             System(), err, messages::Language::English);
       },
       kExitCompileError, caret},
      {"continuation formula",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::ContinuationResult(
                 compute::ProblemCompileError{1, kNoOperand}),
             System(), err, messages::Language::English);
       },
       kExitCompileError, caret},
      // A definition is shown as NAME := FORMULA, the caret moved along.
      {"system definition",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::Result(compute::ProblemCompileError{0, kNoOperand, true}),
             System(), err, messages::Language::English);
       },
       kExitCompileError,
       "r := x+*y\n       ^\nConstant, variable or function expected\n"},
      {"continuation definition",
       [](std::ostream& err) {
         return ReportFailedRun(
             compute::ContinuationResult(
                 compute::ProblemCompileError{0, kNoOperand, true}),
             System(), err, messages::Language::English);
       },
       kExitCompileError,
       "r := x+*y\n       ^\nConstant, variable or function expected\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    std::ostringstream err;
    EXPECT_EQ(row.report(err), row.exit_code);
    EXPECT_EQ(err.str(), row.err);
  }
}

TEST(ReportFailedRunTest, TheSingleEquationsFaultEndsTheRun) {
  std::ostringstream err;
  const std::optional<int> exit =
      ReportFailedRun(compute::Result(compute::FaultAt{
                          real::Fault::DivisionByZero, 1.0L, 2.0L}),
                      Scalar(), err, messages::Language::English);
  EXPECT_EQ(exit, kExitRunFault);
  EXPECT_EQ(err.str(), "Division by 0\nx =    1.000\ny =    2.000\n");
}

}  // namespace
}  // namespace cli
