#include "ui/parameter_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/language.h"
#include "real/real6.h"

namespace ui {
namespace {

using real::LoadReal6;

// "p1=1, p2=1, …" with `count` entries.
std::string ListOf(int count) {
  std::string list;
  for (int i = 1; i <= count; ++i) {
    list += (i == 1 ? "p" : ", p") + std::to_string(i) + "=1";
  }
  return list;
}

// Texts a user might type into the dialog, good and hostile: each gives the
// values or an error box whose first line names the entry.
TEST(ParameterDialogTest, ReadsListsAndNamesTheBadEntry) {
  const struct {
    std::string text;
    std::size_t count;           // parameters read, when good
    std::string error_contains;  // in the error box, when bad
  } rows[] = {
      {"", 0, ""},
      {"   ", 0, ""},
      {"k=0.5, a=2", 2, ""},
      {"k = -1E-3 ; OMEGA=7", 2, ""},
      {"k=0.5,", 0, "Parameter 2 \"\": es fehlt"},
      {"k", 0, "Parameter 1 \"k\": es fehlt"},
      {"=3", 0, "Parameter 1 \"=3\": es fehlt"},
      {"k=0.5, k=1", 0, "Parameter 2 \"k=1\""},
      {"K=1, k=2", 0, "Parameter 2 \"k=2\""},
      {"sin=1", 0, "\"sin=1\": x, y, t"},
      {"y=1", 0, "\"y=1\""},
      {"k=abc", 0, "der Wert ist keine Zahl"},
      {"k=1e999", 0, "der Wert ist keine Zahl"},
      {"k2=1, g_Ca=4.4", 2, ""},  // the names of systems
      {"2k=1", 0, "ein Buchstabe sein"},
      {"\x84x=1", 0, "\"\x84x=1\""},  // CP437 umlaut stays itself
      {ListOf(32), 32, ""},
      {ListOf(33), 0, "Parameter 33"},
      {std::string(500, 'k') + "=1", 0, "kkk...\""},
      {std::string("k=\x01\x1b[2J"), 0, "Parameter 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto read = ReadParameterText(row.text, messages::Language::German);
    if (row.error_contains.empty()) {
      ASSERT_TRUE(std::holds_alternative<model::Parameters>(read));
      EXPECT_EQ(std::get<model::Parameters>(read).size(), row.count);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(read));
    const auto& lines = std::get<std::vector<std::string>>(read);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 56u);
      joined += line + " ";
    }
    EXPECT_NE(joined.find(row.error_contains), std::string::npos) << joined;
    EXPECT_LE(lines.size(), 4u);  // the box's text area
  }
}

// What the dialog shows reads back to the same values.
TEST(ParameterDialogTest, ShownListReadsBackToTheSameValues) {
  model::Parameters parameters = {
      {"k", real::StoreReal6(0.5L)},
      {"omega", real::StoreReal6(real::RoundToReal6(-1.0L / 3.0L))},
      {"big", real::StoreReal6(real::RoundToReal6(6.02214076e23L))},
  };
  const std::string text = ParameterListText(parameters);
  EXPECT_EQ(text.substr(0, 15), "k=0.5, omega=-0");
  const auto read = ReadParameterText(text, messages::Language::German);
  ASSERT_TRUE(std::holds_alternative<model::Parameters>(read));
  EXPECT_EQ(std::get<model::Parameters>(read), parameters);
  EXPECT_EQ(ParameterListText({}), "");
}

}  // namespace
}  // namespace ui
