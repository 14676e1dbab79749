// dglplot solve with the grammar of systems: helper definitions (--def),
// parameters with longer names, powers giving the bits of products, and
// the single equation's grammar left as it was.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "compute/morris_lecar_for_test.h"

namespace cli {
namespace {

using testing::Outcome;

// Each test runs a whole `solve` command through Run and judges only its Outcome: exit code,
// standard output and standard error. The two helpers just build argument lists. MorrisLecar
// returns a list without definitions, so a test can append its own options before passing it to
// Solve.
class DefinitionsCommandTest : public testing::CommandLineFixture {
 protected:
  // Takes the options by value because it puts the subcommand in front of its own copy; callers
  // can reuse their list.
  static Outcome Solve(std::vector<std::string> options) {
    options.insert(options.begin(), "solve");
    return Run(options);
  }
  // Morris–Lecar's options over 200 ms: its 13 parameters, start, method.
  static std::vector<std::string> MorrisLecar(
      const std::vector<std::string>& formulas) {
    // Reads formulas[0] as x' and formulas[1] as y' without a size check, so callers must pass at
    // least two.
    std::vector<std::string> options = {
        "--dx", formulas[0], "--dy", formulas[1], "--x0",
        "-30",  "--y0",      "0.1",  "--t1",      "200"};
    for (const std::string& entry : compute::testing::kMorrisLecarParameters) {
      options.insert(options.end(), {"--param", entry});
    }
    return options;
  }
};

// The system is computed once with named definitions and once with the formulas written out. The
// printed outputs are compared as whole strings, so one differing digit anywhere fails the test.
TEST_F(DefinitionsCommandTest, MorrisLecarWithDefinitionsGivesTheSameBits) {
  std::vector<std::string> defined =
      MorrisLecar(compute::testing::kMorrisLecarFormulas);
  for (const model::Definition& d : compute::testing::kMorrisLecarDefinitions) {
    // One --def for each definition, in list order: a definition may use only those before it.
    defined.insert(defined.end(), {"--def", d.name + "=" + d.formula});
  }
  const Outcome with = Solve(defined);
  const Outcome without =
      Solve(MorrisLecar(compute::testing::kMorrisLecarWrittenOut));
  ASSERT_EQ(with.exit_code, kExitOk) << with.err;
  ASSERT_EQ(without.exit_code, kExitOk) << without.err;
  // Two empty or very short outputs would also be equal; the size shows that a real curve was
  // compared.
  EXPECT_GT(with.out.size(), 10000u);
  EXPECT_EQ(with.out, without.out);
  // The JSON names the definitions in their order.
  defined.insert(defined.end(), {"--json", "-"});
  const Outcome json = Solve(defined);
  ASSERT_EQ(json.exit_code, kExitOk) << json.err;
  // ordered_json keeps the order of the text. Plain json sorts its keys and would give minf, tauw,
  // winf, which hides the order under test.
  const nlohmann::ordered_json problem =
      nlohmann::ordered_json::parse(json.out)["problem"];
  EXPECT_EQ(problem["definitions"].dump(),
            "{\"minf\":\"0.5*(1+tanh((x-V1)/V2))\","
            "\"winf\":\"0.5*(1+tanh((x-V3)/V4))\","
            "\"tauw\":\"1/cosh((x-V3)/(2*V4))\"}");
  // Still the 13 parameters of the option list: definitions are not counted among them.
  EXPECT_EQ(problem["parameters"].size(), 13u);
}

TEST_F(DefinitionsCommandTest, ACubeGivesTheBitsOfThreeFactors) {
  const Outcome power =
      Solve({"--dx", "y", "--dy", "x-x^3", "--x0", "0.5", "--t1", "30"});
  const Outcome product =
      Solve({"--dx", "y", "--dy", "x-x*x*x", "--x0", "0.5", "--t1", "30"});
  ASSERT_EQ(power.exit_code, kExitOk) << power.err;
  // Guards the comparison below against two trivially equal outputs.
  EXPECT_GT(power.out.size(), 1000u);
  EXPECT_EQ(power.out, product.out);
}

TEST_F(DefinitionsCommandTest, TheSingleEquationKeepsItsGrammar) {
  const Outcome outcome = Solve({"-f", "x^2"});
  EXPECT_EQ(outcome.exit_code, kExitCompileError);
  // The caret stands under the second character: one blank, then the mark below the ^ that this
  // grammar does not take as an operator.
  EXPECT_EQ(outcome.err, "x^2\n ^\nOperator erwartet\n");
  // Its parameters still have names of 1 to 6 letters.
  const Outcome k1 = Solve({"-f", "k*y", "--param", "k1=1"});
  // A usage error and not a compile error, although k in the formula has no value either: the bad
  // name k1 is what gets reported.
  EXPECT_EQ(k1.exit_code, kExitUsage);
  EXPECT_NE(k1.err.find("1 bis 6 Buchstaben"), std::string::npos) << k1.err;
}

TEST_F(DefinitionsCommandTest, ASystemsParametersMayHaveDigitsAndUnderscores) {
  // Covers both spellings in one go, an underscore and a plain digit, and a single --param that
  // carries two assignments with a blank after the comma.
  const Outcome outcome = Solve({"--dx", "k_1*y", "--dy", "-k2*x", "--param",
                                 "k_1=1, k2=2", "--t1", "1"});
  EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  const Outcome bad = Solve({"--dx", "y", "--param", "1k=1"});
  EXPECT_EQ(bad.exit_code, kExitUsage);
  // The message counts parameters from 1 and quotes the item as typed.
  EXPECT_EQ(bad.err,
            "dglplot: --param: Parameter 1 \"1k=1\": der Name muss ein "
            "Buchstabe sein, dann Buchstaben, Ziffern oder _ (höchstens 16 "
            "Zeichen)\n");
}

TEST_F(DefinitionsCommandTest, ABadDefinitionIsOneLineNamingIt) {
  // Each row is added to the same system x' = k*y, y' = -x with k=1. That is why x counts as a
  // variable and k as a parameter here. The row a, A expects names that differ only in case to
  // clash.
  const struct Row {
    std::vector<std::string> definitions;
    const char* err;
  } rows[] = {
      {{"a=2*a"},
       "dglplot: Definition a: benutzt sich selbst; eine Definition benutzt "
       "nur die vor ihr\n"},
      {{"a=b+y", "b=x"},
       "dglplot: Definition a: benutzt b, das erst danach kommt; b nach vorn "
       "stellen\n"},
      {{"x=y"}, "dglplot: Definition x: x ist schon eine Variable\n"},
      {{"k=y"}, "dglplot: Definition k: k ist schon ein Parameter\n"},
      {{"tanh=y"},
       "dglplot: Definition tanh: t, pi und Funktionen sind keine Namen\n"},
      {{"a=x", "A=y"}, "dglplot: Definition A: der Name kommt schon vor\n"},
      {{"a x"}, "dglplot: --def: erwartet NAME=FORMEL: \"a x\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.definitions.front());
    std::vector<std::string> options = {"--dx", "k*y",     "--dy",
                                        "-x",   "--param", "k=1"};
    // Separate --def options keep the row's order, which decides the case "a=b+y", "b=x": b
    // exists, but only after a.
    for (const std::string& d : row.definitions) {
      options.insert(options.end(), {"--def", d});
    }
    const Outcome outcome = Solve(options);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    // Compares all of standard error, so a second line or a follow-up message fails too.
    EXPECT_EQ(outcome.err, row.err);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(DefinitionsCommandTest, ADefinitionsCompileErrorShowsItsLine) {
  const Outcome outcome =
      Solve({"--dx", "a", "--dy", "-x", "--def", "a = (x+1"});
  EXPECT_EQ(outcome.exit_code, kExitCompileError);
  // Cuts out the first two lines and leaves the message after them unchecked. "a := (x+1" and its
  // newline fill indices 0 to 9, nine blanks and the caret 10 to 19, so the search from 20 finds
  // the newline that ends the caret line. The caret points just past the formula, where the
  // closing bracket is missing.
  EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n', 20) + 1),
            "a := (x+1\n         ^\n");
}

TEST_F(DefinitionsCommandTest, AParameterOnlyADefinitionUsesIsUsed) {
  // k stands in neither equation, only inside the definition a, and the run must still accept it
  // as a used parameter.
  const Outcome outcome = Solve({"--dx", "a", "--dy", "-x", "--def", "a=k*y",
                                 "--param", "k=2", "--t1", "1"});
  EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
}

}  // namespace
}  // namespace cli
