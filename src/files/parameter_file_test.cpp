/*
 * Checks the parameter file first as text in memory, then through real files in a temporary
 * directory. The parsing tests feed tables of byte strings to ParseParameters and compare either
 * the resulting values or the complete error. The fixture tests cover loading and saving,
 * including the fallback to defaults and the default file name, which depends on the working
 * directory.
 */
#include "files/parameter_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/temp_dir_for_test.h"
#include "real/real6.h"

namespace files {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

long double Value(const real::Real6& number) {
  return real::LoadReal6(number);
}

model::Problem Defaults() {
  model::Problem problem;
  SetDefaults(problem);
  return problem;
}

// Compares the stored numbers themselves rather than converted values, so a round trip has to
// reproduce them exactly.
bool SameProblem(const model::Problem& a, const model::Problem& b) {
  return a.formula == b.formula && a.x_min == b.x_min && a.x_max == b.x_max &&
         a.y_start == b.y_start && a.accuracy == b.accuracy;
}

TEST(ParametersTextTest, DefaultProblemGivesTheKnownFile) {
  // A number that is not negative gets a blank in the sign column, which keeps each number text at
  // 23 characters.
  EXPECT_EQ(ParametersText(Defaults()),
            "cos(x)*y\r\n"
            "-8.00000000000000E+0000\r\n"
            " 0.00000000000000E+0000\r\n"
            " 3.71815228150808E-0001\r\n"
            " 1.00000000000050E-0009\r\n");
}

TEST(ParseParametersTest, ReadsFieldsAsTheFormatSays) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string formula;
    long double x_min, x_max, y_start, accuracy;
  };
  // Numbers are found token by token, not by line position: an empty line is passed over, so the 2
  // after it becomes x_max, and what follows the first token of a line is dropped, so "1 9" gives
  // 1. The 0x1A byte counts as the end, which leaves y_start and accuracy at 0 although digits
  // follow. 1e-6 has no exact binary form, so its expected value goes through Real6 as well.
  const Row rows[] = {
      {"written file", ParametersText(Defaults()), "cos(x)*y", -8, 0,
       Value(Defaults().y_start), Value(Defaults().accuracy)},
      {"only the formula line", "sin(x)\r\n", "sin(x)", 0, 0, 0, 0},
      {"empty file", "", "", 0, 0, 0, 0},
      {"empty number line shifts the values", "f\r\n1\r\n\r\n2\r\n3\r\n4\r\n",
       "f", 1, 2, 3, 4},
      {"rest of a number line skipped", "f\r\n1 9\r\n2 junk\r\n3\r\n4\r\n", "f",
       1, 2, 3, 4},
      {"LF line ends", "x*y\n-1\n2\n0.5\n1e-6\n", "x*y", -1, 2, 0.5,
       Value(real::StoreReal6(1e-6L))},
      {"0x1A ends the file",
       "f\r\n1\r\n2\r\n\x1A"
       "3\r\n4\r\n",
       "f", 1, 2, 0, 0},
      {"below the Real6 range is 0", "f\n1e-50\n1\n1\n1\n", "f", 0, 1, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting from the defaults shows that missing fields are really set to 0 and not just left
    // alone.
    model::Problem problem = Defaults();
    ASSERT_EQ(ParseParameters(row.bytes, "QKR.PAR", problem), std::nullopt);
    EXPECT_EQ(problem.formula, row.formula);
    EXPECT_EQ(Value(problem.x_min), row.x_min);
    EXPECT_EQ(Value(problem.x_max), row.x_max);
    EXPECT_EQ(Value(problem.y_start), row.y_start);
    EXPECT_EQ(Value(problem.accuracy), row.accuracy);
  }
}

TEST(ParseParametersTest, BadNumbersAreReportedWithLineAndText) {
  struct Row {
    std::string bytes;
    int line;
    FileErrorKind kind;
    const char* field;
    std::string found;
  };
  const Row rows[] = {
      {"f\r\n1\r\nabc\r\n", 3, FileErrorKind::NotANumber, "x_max", "abc"},
      {"f\r\n1,5\r\n", 2, FileErrorKind::NotANumber, "x_min", "1,5"},
      {"f\r\n1\r\n2\r\n\r\n1E100\r\n", 5, FileErrorKind::NumberOutOfRange,
       "y(x_min)", "1E100"},
      {"f\n1\n2\n3\n" + std::string(65, '1') + "\n", 5,
       FileErrorKind::NumberTooLong, "e", std::string(64, '1')},
      {"f\n1\n2\n3\n\x81\xE1\n", 5, FileErrorKind::NotANumber, "e", "\x81\xE1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    model::Problem problem = Defaults();
    // Differs from the "f" in each row, so a formula copied before the numbers were checked would
    // show up.
    problem.formula = "unchanged";
    model::Problem before = problem;
    std::optional<FileError> error =
        ParseParameters(row.bytes, "QKR.PAR", problem);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, (FileError{.path = "QKR.PAR",
                                 .line = row.line,
                                 .kind = row.kind,
                                 .field = row.field,
                                 .found = row.found}));
    EXPECT_TRUE(SameProblem(problem, before));
  }
}

class ParameterFileTest : public ::testing::Test {
 protected:
  // Must stay declared before path_, whose initializer calls it; members are initialized in
  // declaration order.
  TempDir dir_;
  std::string path_ = dir_.Path("QKR.PAR");
};

TEST_F(ParameterFileTest, MissingFileGivesDefaultsAndSaveCreatesIt) {
  model::Problem problem;
  // A leftover formula shows that loading a missing file overwrites the old contents.
  problem.formula = "old";
  EXPECT_EQ(LoadParameters(problem, path_), std::nullopt);
  EXPECT_TRUE(SameProblem(problem, Defaults()));

  problem.formula = "y*y";
  problem.x_max = real::StoreReal6(2.5L);
  ASSERT_EQ(SaveParameters(problem, path_), std::nullopt);
  EXPECT_EQ(ReadBytes(path_), ParametersText(problem));
  model::Problem loaded;
  EXPECT_EQ(LoadParameters(loaded, path_), std::nullopt);
  EXPECT_TRUE(SameProblem(loaded, problem));
}

TEST_F(ParameterFileTest, BadFileFallsBackToDefaultsWithAnError) {
  WriteBytes(path_, "sin(x)\r\n1\r\n2\r\nzwei\r\n");
  model::Problem problem;
  std::optional<FileError> error = LoadParameters(problem, path_);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (FileError{.path = path_,
                               .line = 4,
                               .kind = FileErrorKind::NotANumber,
                               .field = "y(x_min)",
                               .found = "zwei"}));
  EXPECT_TRUE(SameProblem(problem, Defaults()));
  EXPECT_EQ(ReadBytes(path_), "sin(x)\r\n1\r\n2\r\nzwei\r\n")
      << "left as it was";
}

TEST_F(ParameterFileTest, UsesTheWorkingDirectoryByDefault) {
  // The working directory belongs to the whole process, so it is saved here and restored before
  // the results are checked. A failed check then cannot leave later tests in the temporary
  // directory.
  std::string old_dir = std::filesystem::current_path();
  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  model::Problem problem = Defaults();
  problem.formula = "x";
  auto saved = SaveParameters(problem);
  model::Problem loaded;
  auto loaded_error = LoadParameters(loaded);
  ASSERT_EQ(::chdir(old_dir.c_str()), 0);
  EXPECT_EQ(saved, std::nullopt);
  EXPECT_EQ(loaded_error, std::nullopt);
  EXPECT_EQ(loaded.formula, "x");
  // The file was saved without a path, and finding it at path_ confirms the default name.
  EXPECT_EQ(ReadBytes(path_), ParametersText(problem));
}

}  // namespace
}  // namespace files
