/*
 * Runs CheckDefinitions on small systems and compares the whole error, or its absence, with what
 * is expected. A table covers the rules on names and on order of use; the limit on the count has a
 * test of its own, as it needs a generated list.
 */
#include "compute/system_definitions.h"

#include <gtest/gtest.h>

namespace compute {
namespace {

TEST(CheckDefinitionsTest, NamesTheFirstDefinitionThatBreaksARule) {
  using Kind = DefinitionErrorKind;
  const struct {
    model::Definitions definitions;
    // Holds the kind, the 0-based index, the name as typed and the name it uses; the last is empty
    // where the name itself is at fault.
    std::optional<DefinitionError> expected;
  } kCases[] = {
      {{{"a", "x"}, {"b", "a*y"}}, std::nullopt},
      {{{"a", "2*a"}}, DefinitionError{Kind::UsesItself, 0, "a", "a"}},
      {{{"a", "x+1"}, {"m", "sin(M)+a"}},
       DefinitionError{Kind::UsesItself, 1, "m", "m"}},
      {{{"a", "b+1"}, {"b", "x"}},
       DefinitionError{Kind::UsesLater, 0, "a", "b"}},
      {{{"x", "y"}}, DefinitionError{Kind::ShadowsVariable, 0, "x", ""}},
      {{{"K", "y"}}, DefinitionError{Kind::ShadowsParameter, 0, "K", ""}},
      {{{"tanh", "y"}}, DefinitionError{Kind::ReservedName, 0, "tanh", ""}},
      {{{"Pi", "y"}}, DefinitionError{Kind::ReservedName, 0, "Pi", ""}},
      {{{"t", "y"}}, DefinitionError{Kind::ReservedName, 0, "t", ""}},
      {{{"2a", "y"}}, DefinitionError{Kind::BadName, 0, "2a", ""}},
      {{{"a'", "y"}}, DefinitionError{Kind::BadName, 0, "a'", ""}},
      {{{"a", "y"}, {"A", "x"}},
       DefinitionError{Kind::DefinedTwice, 1, "A", ""}},
      // An unknown name that is no definition is the compiler's to report.
      {{{"a", "q+1"}}, std::nullopt},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.definitions.back().name +
                 " := " + row.definitions.back().formula);
    model::OdeProblem problem;
    problem.variables = {"x", "y"};
    problem.formulas = {"y", "-x"};
    // The lower-case k makes the case "K" show that letter case is ignored. Only the parameter's
    // name matters here, not its value.
    problem.parameters = {{"k", real::Real6{}}};
    problem.definitions = row.definitions;
    EXPECT_EQ(CheckDefinitions(problem), row.expected);
  }
}

TEST(CheckDefinitionsTest, RefusesMoreThanTheMostDefinitions) {
  model::OdeProblem problem;
  problem.variables = {"x"};
  problem.formulas = {"-x"};
  // The <= adds one definition more than the limit, and distinct names keep DefinedTwice from
  // being reported first.
  for (int k = 0; k <= model::kMaxDefinitions; ++k) {
    problem.definitions.push_back({"d" + std::to_string(k), "x"});
  }
  const std::optional<DefinitionError> error = CheckDefinitions(problem);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind, DefinitionErrorKind::TooMany);
  // Indices start at 0, so the first definition too many has the limit itself as its index.
  EXPECT_EQ(error->index, model::kMaxDefinitions);
}

}  // namespace
}  // namespace compute
