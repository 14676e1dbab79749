/*
 * Pins how a single definition and a whole list are read from text, comparing complete results
 * including the rejected forms. The list writer is checked both against exact text and by feeding
 * its output back to the reader.
 */
#include "model/definition.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(ParseDefinitionTest, ReadsBothAssignments) {
  const struct {
    const char* text;
    std::optional<Definition> expected;
  } kCases[] = {
      {"minf := 0.5*(1+tanh(x))", Definition{"minf", "0.5*(1+tanh(x))"}},
      {" a=x*y ", Definition{"a", "x*y"}},
      {"a :=  x ", Definition{"a", "x"}},
      {"a := ", std::nullopt},
      {":= x", std::nullopt},
      {"a x", std::nullopt},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseDefinition(row.text), row.expected);
  }
}

TEST(ParseDefinitionListTest, SplitsAtSemicolonsAndReadsItsTextBack) {
  // The doubled and the trailing semicolon make empty items, which add nothing, and the comma
  // inside max(a, 1) does not split.
  const DefinitionList list =
      ParseDefinitionList("a := x*y;; b := max(a, 1) ;");
  EXPECT_FALSE(list.bad_item.has_value());
  const Definitions expected = {{"a", "x*y"}, {"b", "max(a, 1)"}};
  EXPECT_EQ(list.definitions, expected);
  EXPECT_EQ(DefinitionListText(expected), "a := x*y; b := max(a, 1)");
  EXPECT_EQ(ParseDefinitionList(DefinitionListText(expected)).definitions,
            expected);
  EXPECT_TRUE(ParseDefinitionList("  ").definitions.empty());
  EXPECT_EQ(ParseDefinitionList("a := x; b x").bad_item, "b x");
}

}  // namespace
}  // namespace model
