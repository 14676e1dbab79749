#include "compute/system_field.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compute/morris_lecar_for_test.h"
#include "compute/solve_system.h"
#include "real/real6.h"

namespace compute {
namespace {

// Splits each "name=value" entry at its first '='. The value is parsed in extended precision and
// then passed through real::StoreReal6. An entry without '=' would make equals + 1 wrap to 0, so
// std::stold would be given the entire entry.
model::Parameters MorrisLecarParameters() {
  model::Parameters parameters;
  for (const std::string& entry : testing::kMorrisLecarParameters) {
    const std::size_t equals = entry.find('=');
    parameters.push_back(
        {entry.substr(0, equals),
         real::StoreReal6(std::stold(entry.substr(equals + 1)))});
  }
  return parameters;
}

// Both variants get the same start, end time and parameters, so a difference in the results can
// come from the formulas alone.
model::OdeProblem MorrisLecar(bool with_definitions) {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.start = {-30.0, 0.1};
  problem.t1 = 200.0;
  problem.parameters = MorrisLecarParameters();
  if (with_definitions) {
    problem.definitions = testing::kMorrisLecarDefinitions;
    problem.formulas = testing::kMorrisLecarFormulas;
  } else {
    problem.formulas = testing::kMorrisLecarWrittenOut;
  }
  return problem;
}

TEST(SystemFieldTest, DefinitionsGiveTheBitsOfTheFormulasWrittenOut) {
  CompiledSystem defined;
  CompiledSystem written;
  ASSERT_FALSE(CompileSystem(MorrisLecar(true), defined));
  ASSERT_FALSE(CompileSystem(MorrisLecar(false), written));
  ASSERT_EQ(defined.definitions.size(), 3u);
  SystemField with(defined);
  SystemField without(written);
  for (const double v : {-60.0, -30.0, -1.2, 2.0, 40.0}) {
    SCOPED_TRACE(v);
    const std::vector<double> y = {v, 0.3};
    std::vector<double> f(2), g(2), jf(4), jg(4), tf(2), tg(2);
    with.Evaluate(1.0, y, f);
    without.Evaluate(1.0, y, g);
    EXPECT_EQ(f, g);
    with.Jacobian(1.0, y, jf, tf);
    without.Jacobian(1.0, y, jg, tg);
    EXPECT_EQ(jf, jg);
    EXPECT_EQ(tf, tg);
    with.SetRest(y);
    without.SetRest(y);
    const auto df = with.Dual(0, v, 0.3);
    const auto dg = without.Dual(0, v, 0.3);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(df[i].value, dg[i].value);
      EXPECT_EQ(df[i].d_dx, dg[i].d_dx);
      EXPECT_EQ(df[i].d_dy, dg[i].d_dy);
    }
    EXPECT_EQ(DirectionAt(defined, y, 0, v, 0.3),
              DirectionAt(written, y, 0, v, 0.3));
  }
}

TEST(SystemFieldTest, TheJacobianCarriesTheDefinitionsGradients) {
  // a := x*y, b := a + t*x: f = b*b, so ∂f/∂x = 2b(y + t), ∂f/∂y = 2bx,
  // ∂f/∂t = 2bx.
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"b*b", "-y"};
  problem.definitions = {{"a", "x*y"}, {"b", "a+t*x"}};
  CompiledSystem compiled;
  ASSERT_FALSE(CompileSystem(problem, compiled));
  EXPECT_TRUE(compiled.uses_t);
  SystemField field(compiled);
  const std::vector<double> y = {2.0, 3.0};
  std::vector<double> f(2), jacobian(4), dfdt(2);
  field.Evaluate(0.5, y, f);
  // Here b = 6 + 1 = 7, so f_0 = 49, ∂f_0/∂x = 14 · 3.5 = 49, and both ∂f_0/∂y and ∂f_0/∂t are 28.
  // These numbers are exact in binary, which is why exact comparison works. The Jacobian is stored
  // row by row, one row per formula, so index 3 is ∂f_1/∂y.
  const double b = 2.0 * 3.0 + 0.5 * 2.0;
  EXPECT_EQ(f[0], b * b);
  field.Jacobian(0.5, y, jacobian, dfdt);
  EXPECT_EQ(jacobian[0], 2 * b * (3.0 + 0.5));
  EXPECT_EQ(jacobian[1], 2 * b * 2.0);
  EXPECT_EQ(dfdt[0], 2 * b * 2.0);
  EXPECT_EQ(jacobian[3], -1.0);
}

TEST(SystemFieldTest, ADefinitionSeesOnlyTheOnesBeforeIt) {
  model::OdeProblem problem;
  problem.variables = {"x", "y"};
  problem.formulas = {"a", "b"};
  problem.definitions = {{"a", "2*b"}, {"b", "x"}};
  CompiledSystem compiled;
  const std::optional<ProblemCompileError> error =
      CompileSystem(problem, compiled);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->definition);
  EXPECT_EQ(error->formula, 0);
  // At the character after the unknown name, as the compiler reports it.
  EXPECT_EQ(error->error, (formula::CompileError{
                              formula::CompileErrorKind::UnknownFunction, 4}));
}

// Equilibria through the functions of systems, with dy/dt = -y.
TEST(SystemFieldTest, EquilibriaThroughTheFunctionsOfSystems) {
  const struct {
    const char* dx;
    std::vector<double> roots;
  } kCases[] = {
      {"tanh(x)-0.5", {std::atanh(0.5)}},
      {"cosh(x)-2", {-std::acosh(2.0), std::acosh(2.0)}},
      {"arcsin(x)-0.5", {std::sin(0.5)}},
      {"x^3-2", {std::cbrt(2.0)}},
      {"max(x,0.25)-0.5", {0.5}},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.dx);
    model::OdeProblem problem;
    problem.variables = {"x", "y"};
    problem.formulas = {row.dx, "-y"};
    problem.start = {0.1, 0.5};
    problem.t1 = 1.0;
    SolveOptions options;
    options.view = ViewRange{-2, 2.5, -1, 1};
    options.equilibria = true;
    Result result = Solve(problem, options);
    ASSERT_TRUE(result.ok());
    const std::vector<Equilibrium>& found = result.solved()->equilibria;
    ASSERT_EQ(found.size(), row.roots.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].at[0], row.roots[i], 1e-9);
      EXPECT_NEAR(found[i].at[1], 0.0, 1e-9);
    }
  }
}

TEST(SystemFieldTest, ACubeGivesTheBitsOfThreeFactorsAlongATrajectory) {
  std::vector<std::vector<double>> states;
  for (const char* dy : {"x-x^3", "x-x*x*x"}) {
    model::OdeProblem problem;
    problem.variables = {"x", "y"};
    problem.formulas = {"y", dy};
    problem.start = {0.5, 0.0};
    problem.t1 = 30.0;
    Result result = Solve(problem, {});
    ASSERT_TRUE(result.ok());
    states.push_back(result.solved()->trajectories[0].states);
  }
  EXPECT_GT(states[0].size(), 100u);
  EXPECT_EQ(states[0], states[1]);
}

TEST(SystemFieldTest, MorrisLecarWithDefinitionsRunsAsWrittenOut) {
  Result defined = Solve(MorrisLecar(true), {});
  Result written = Solve(MorrisLecar(false), {});
  ASSERT_TRUE(defined.ok());
  ASSERT_TRUE(written.ok());
  const Trajectory& a = defined.solved()->trajectories[0];
  EXPECT_GT(a.states.size(), 100u);
  EXPECT_EQ(a.states, written.solved()->trajectories[0].states);
}

}  // namespace
}  // namespace compute
