#include "files/system_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "files/temp_dir_for_test.h"
#include "model/ode_problem.h"
#include "real/real6.h"

namespace files {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Expected values take the same rounding to six bytes as stored ones. Without it a value such as
// 0.1, which has no exact binary form, could not be compared for equality.
real::Real6 R(long double value) {
  return real::StoreReal6(value);
}

// The default problem doubles as the expected result wherever LoadSystem finds nothing usable.
model::SystemProblem Pendulum() {
  model::SystemProblem problem;
  model::SetSystemDefaults(problem);
  return problem;
}

model::SystemProblem DampedPendulum() {
  model::SystemProblem problem = Pendulum();
  problem.formulas[1] = "-sin(x)-k*y";
  problem.parameters = {{"k", R(0.5L)}};
  return problem;
}

constexpr char kDampedPendulumText[] =
    "# dglplot system\n"
    "dx/dt = y\n"
    "dy/dt = -sin(x)-k*y\n"
    "t0 = 0\n"
    "t1 = 20\n"
    "x0 = 1\n"
    "y0 = 0\n"
    "e = 1E-9\n"
    "k = 0.5\n";

TEST(SystemTextTest, WritesKeysThenParameters) {
  EXPECT_EQ(SystemText(DampedPendulum()), kDampedPendulumText);
}

TEST(SystemTextTest, EveryProblemReadsBackExactly) {
  std::vector<model::SystemProblem> problems = {Pendulum(), DampedPendulum()};
  model::SystemProblem extreme = Pendulum();
  extreme.formulas = {std::string(model::kMaxFormulaLength - 2, '1') + "+y",
                      "\x81\xE1 = # -x"};  // CP437 bytes, "=" and "#" inside
  extreme.t_min = R(-real::kMaxReal6);
  extreme.t_max = R(real::kMaxReal6);
  extreme.start = {R(std::ldexp(1.0L, -128)), R(-0.1L)};
  extreme.accuracy = R(1e-30L);
  extreme.parameters = {{"a", R(1)},     {"B", R(-2)},     {"gamma", R(0.3L)},
                        {"delta", R(0)}, {"Mu", R(1e20L)}, {"abcdef", R(7)},
                        {"E", R(2.5L)},  {"k", R(1e-38L)}};
  problems.push_back(extreme);
  for (model::Method method :
       {model::Method::Dop853, model::Method::England, model::Method::Rodas}) {
    model::SystemProblem with_method = DampedPendulum();
    with_method.method = method;
    problems.push_back(with_method);
  }
  // Numbers from all over the Real6 range.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200; ++i) {
    model::SystemProblem problem = Pendulum();
    real::Real6* numbers[] = {&problem.t_min, &problem.start[0],
                              &problem.start[1], &problem.accuracy};
    for (real::Real6* number : numbers) {
      const long double fraction =
          1.0L + static_cast<long double>(random() >> 24) / 0x1p40L;
      *number = R(std::ldexp(fraction, static_cast<int>(random() % 250) - 127));
    }
    problem.t_min = R(-real::LoadReal6(problem.t_min));
    problem.t_max = R(real::LoadReal6(problem.start[0]) + 1);
    problem.parameters = {{"p", problem.start[1]}};
    problems.push_back(problem);
  }
  for (const model::SystemProblem& problem : problems) {
    SCOPED_TRACE(SystemText(problem));
    model::SystemProblem read;
    ASSERT_EQ(ParseSystem(SystemText(problem), "QKR.SYS", read), std::nullopt);
    EXPECT_EQ(read, problem);
  }
}

// Numbers with more digits than a Real6 holds reach the engine as their
// text's nearest binary64 and are written back with all of them; a number
// the dialog changed is computed and written as it holds it.
TEST(SystemTextTest, TypedDigitsReachTheEngineAndStayInTheFile) {
  constexpr char kText[] =
      "# dglplot system\n"
      "dx/dt = y\n"
      "dy/dt = -k*x\n"
      "t0 = -0.1234567890123456\n"
      "t1 = 6.283185307179586\n"
      "x0 = 0.1234567890123456\n"
      "y0 = 0\n"
      "e = 1.234567890123456e-09\n"
      "k = 1.234567890123456\n";
  model::SystemProblem problem;
  ASSERT_EQ(ParseSystem(kText, "exact.sys", problem), std::nullopt);
  const model::OdeProblem ode = model::OdeProblemOf(problem);
  EXPECT_EQ(ode.t0, -0.1234567890123456);
  EXPECT_EQ(ode.t1, 6.283185307179586);
  EXPECT_EQ(ode.start, (std::vector<double>{0.1234567890123456, 0.0}));
  EXPECT_EQ(ode.rtol, 1.234567890123456e-9);
  EXPECT_EQ(ode.atol, 1.234567890123456e-9);
  ASSERT_EQ(ode.parameters.size(), 1u);
  EXPECT_EQ(ode.parameters[0].Binary64(), 1.234567890123456);
  EXPECT_EQ(SystemText(problem), kText);

  problem.parameters[0].Set(R(2));
  problem.t_max = R(7);
  problem.typed.t_max.reset();
  const std::string changed = SystemText(problem);
  EXPECT_NE(changed.find("\nt1 = 7\nx0 = 0.1234567890123456\n"),
            std::string::npos)
      << changed;
  EXPECT_NE(changed.find("\nk = 2\n"), std::string::npos) << changed;
  EXPECT_EQ(model::OdeProblemOf(problem).parameters[0].Binary64(), 2.0);
}

TEST(SystemTextTest, AMethodOtherThanTheDefaultStandsBeforeTheParameters) {
  model::SystemProblem problem = DampedPendulum();
  problem.method = model::Method::Rodas;
  const std::string text = SystemText(problem);
  // The neighbouring lines are part of the searched text, which pins the position of the method
  // line and not just its presence.
  EXPECT_NE(text.find("e = 1E-9\nmethod = rodas\nk = 0.5\n"), std::string::npos)
      << text;
}

// Keys are matched by case, but parameter names that differ only in case count as the same.
// Writing "e = 2" would give a second accuracy line; "E = 2" is read as a parameter, at the price
// that the name comes back in upper case.
TEST(SystemTextTest, ParameterNamedLowerCaseEIsWrittenInUpperCase) {
  model::SystemProblem problem = Pendulum();
  problem.parameters = {{"e", R(2)}};
  const std::string text = SystemText(problem);
  EXPECT_NE(text.find("\nE = 2\n"), std::string::npos) << text;
  model::SystemProblem read;
  ASSERT_EQ(ParseSystem(text, "QKR.SYS", read), std::nullopt);
  EXPECT_EQ(read.parameters, (model::Parameters{{"E", R(2)}}));
  EXPECT_EQ(read.accuracy, problem.accuracy);
}

TEST(SystemTextTest, DefinitionsFollowTheParametersInOrder) {
  model::SystemProblem problem = DampedPendulum();
  problem.formulas[1] = "-sin(x)-k*v";
  problem.definitions = {{"v", "y"}, {"w2", "v*v+x^2"}};
  const std::string text = SystemText(problem);
  EXPECT_EQ(text,
            "# dglplot system\ndx/dt = y\ndy/dt = -sin(x)-k*v\nt0 = 0\n"
            "t1 = 20\nx0 = 1\ny0 = 0\ne = 1E-9\nk = 0.5\n"
            "v := y\nw2 := v*v+x^2\n");
  model::SystemProblem read;
  ASSERT_EQ(ParseSystem(text, "QKR.SYS", read), std::nullopt);
  EXPECT_EQ(read, problem);
  // Blanks around the parts count for nothing; a file without them has
  // none.
  ASSERT_EQ(ParseSystem(std::string(kDampedPendulumText) + " a:=x*y \n",
                        "QKR.SYS", read),
            std::nullopt);
  EXPECT_EQ(read.definitions, (model::Definitions{{"a", "x*y"}}));
  ASSERT_EQ(ParseSystem(kDampedPendulumText, "QKR.SYS", read), std::nullopt);
  EXPECT_TRUE(read.definitions.empty());
}

// The same rule as for "e", applied to other keys: "T0 = 2" becomes a parameter and leaves the
// start time from "t0 = 0" as it was.
TEST(SystemTextTest, ParametersNamedAsKeysAreWrittenInCapitals) {
  model::SystemProblem problem = Pendulum();
  problem.parameters = {{"t0", R(2)}, {"x0", R(3)}, {"method", R(4)}};
  const std::string text = SystemText(problem);
  EXPECT_NE(text.find("\nT0 = 2\nX0 = 3\nMETHOD = 4\n"), std::string::npos)
      << text;
  model::SystemProblem read;
  ASSERT_EQ(ParseSystem(text, "QKR.SYS", read), std::nullopt);
  EXPECT_EQ(read.t_min, problem.t_min);
  EXPECT_EQ(read.parameters.size(), 3u);
}

TEST(ParseSystemTest, ReadsWhatPeopleWrite) {
  const std::string text =
      "# dglplot system   \r\n"
      "# Lotka-Volterra, edited by hand\r\n"
      "\r\n"
      "e=1e-6\r\n"
      "\tt1 =\t 30.\r\n"
      "dy/dt =  -c*y + d*x*y   \r\n"
      "   # indented comment\r"
      "dx/dt = a*x - b*x*y\n"
      "t0 = -0\n"
      "x0 = .5\n"
      "y0 = 2E0\n"
      "a = 1\n"
      "b=0.5\n"
      "C  =  0.75\n"
      "d = 0.25";
  model::SystemProblem read;
  ASSERT_EQ(ParseSystem(text, "p.sys", read), std::nullopt);
  model::SystemProblem expected{
      .variables = {"x", "y"},
      .formulas = {"a*x - b*x*y", "-c*y + d*x*y"},
      .start = {R(0.5L), R(2)},
      .t_min = R(0),
      .t_max = R(30),
      .accuracy = R(1e-6L),
      .parameters = {
          {"a", R(1)}, {"b", R(0.5L)}, {"C", R(0.75L)}, {"d", R(0.25L)}}};
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(IsSystemText(text));
}

// Each damaged file is refused with its line and what is wrong, and the
// problem stays as it was.
TEST(ParseSystemTest, DamagedFilesNameTheirLine) {
  const std::string good = kDampedPendulumText;
  const std::string head = "# dglplot system\n";
  // The good text with line `number` (1-based) replaced by `line`.
  auto with_line = [&](int number, const std::string& line) {
    std::string text;
    std::size_t start = 0;
    for (int i = 1; start < good.size(); ++i) {
      const std::size_t end = good.find('\n', start) + 1;
      text += i == number ? line + "\n" : good.substr(start, end - start);
      start = end;
    }
    return text;
  };
  // k and 32 more: the last is one too many.
  std::string too_many_parameters = good;
  for (int i = 1; i <= model::kMaxParameters; ++i) {
    too_many_parameters += "p" + std::to_string(i) + " = 1\n";
  }
  // Two equations and nine more: the last is one too many.
  std::string eleven_equations = good;
  for (int i = 1; i <= 9; ++i) {
    eleven_equations += "dz" + std::to_string(i) + "/dt = 1\n";
  }
  struct Row {
    const char* name;
    std::string bytes;
    FileError error;
  };
  using K = FileErrorKind;
  const Row rows[] = {
      {"empty", "", {.line = 1, .kind = K::NotASystemFile}},
      {"a parameter file",
       "cos(x)*y\r\n-8.0E+0000\r\n",
       {.line = 1, .kind = K::NotASystemFile, .found = "cos(x)*y"}},
      {"binary junk",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       {.line = 1,
        .kind = K::NotASystemFile,
        .found = std::string("\x7F"
                             "ELF\x02\x01\x01\0\0",
                             9)}},
      {"header with more words",
       "# dglplot systems\n",
       {.line = 1, .kind = K::NotASystemFile, .found = "# dglplot systems"}},
      {"header only",
       head,
       {.line = 0, .kind = K::MissingKey, .field = "dx/dt"}},
      {"truncated after a key",
       good.substr(0, good.find("x0")),
       {.line = 0, .kind = K::MissingKey, .field = "x0"}},
      {"truncated in a number",
       good.substr(0, good.find("t1 = ") + 4),
       {.line = 5, .kind = K::NotANumber, .field = "t1"}},
      {"a key twice",
       good + "t0 = 1\n",
       {.line = 10, .kind = K::DuplicateName, .field = "t0"}},
      {"a parameter twice, other case",
       good + "K = 1\n",
       {.line = 10, .kind = K::DuplicateName, .field = "K"}},
      {"unknown method",
       good + "method = rk45\n",
       {.line = 10, .kind = K::UnknownMethod, .found = "rk45"}},
      {"the method twice",
       good + "method = dop853\nmethod = rodas\n",
       {.line = 11, .kind = K::DuplicateName, .field = "method"}},
      {"an equation without its start value",
       with_line(2, "dz/dt = y"),
       {.line = 0, .kind = K::MissingKey, .field = "z0"}},
      {"a start value without its equation",
       good + "dz/dt = 1\n",
       {.line = 0, .kind = K::MissingKey, .field = "z0"}},
      {"eleven equations",
       eleven_equations,
       {.line = 18,
        .kind = K::TooManyEquations,
        .found = "dz9/dt",
        .maximum = 10}},
      {"a variable twice, other case",
       good + "dX/dt = 1\n",
       {.line = 10, .kind = K::DuplicateName, .field = "dX/dt"}},
      {"a start value twice",
       good + "x0 = 2\n",
       {.line = 10, .kind = K::DuplicateName, .field = "x0"}},
      {"a variable's name as a parameter's",
       good + "Z = 1\ndz/dt = 1\nz0 = 0\n",
       {.line = 10, .kind = K::DuplicateName, .field = "Z"}},
      {"an equation without a formula",
       with_line(3, "dy/dt = "),
       {.line = 3, .kind = K::EmptyFormula, .field = "dy/dt"}},
      {"a function as a variable",
       good + "dsin/dt = 1\n",
       {.line = 10, .kind = K::BadVariableName, .found = "dsin/dt"}},
      {"t as a variable",
       good + "dt/dt = 1\n",
       {.line = 10, .kind = K::BadVariableName, .found = "dt/dt"}},
      {"a digit first in a variable",
       good + "d2z/dt = 1\n",
       {.line = 10, .kind = K::BadVariableName, .found = "d2z/dt"}},
      {"unknown key",
       with_line(2, "d/dt = y"),
       {.line = 2, .kind = K::UnknownName, .found = "d/dt"}},
      {"parameter name too long",
       good + "lambda_012345678a = 1\n",
       {.line = 10, .kind = K::UnknownName, .found = "lambda_012345678a"}},
      {"parameter name with a digit first",
       good + "2k = 1\n",
       {.line = 10, .kind = K::UnknownName, .found = "2k"}},
      {"definition of a bad name",
       good + "2a := x\n",
       {.line = 10, .kind = K::BadDefinition, .found = "2a := x"}},
      {"definition without a formula",
       good + "a := \n",
       {.line = 10, .kind = K::BadDefinition, .found = "a :="}},
      {"huge definition",
       good + "a := " + std::string(256, 'y') + "\n",
       {.line = 10, .kind = K::FormulaTooLong, .field = "a", .maximum = 255}},
      {"reserved name",
       good + "sin = 1\n",
       {.line = 10, .kind = K::ReservedName, .found = "sin"}},
      {"no equals sign",
       with_line(4, "t0 0"),
       {.line = 4, .kind = K::NoAssignment, .found = "t0 0"}},
      {"nothing before the equals sign",
       with_line(9, " = 0.5"),
       {.line = 9, .kind = K::NoAssignment, .found = "= 0.5"}},
      {"a comma",
       with_line(6, "x0 = 1,5"),
       {.line = 6, .kind = K::NotANumber, .field = "x0", .found = "1,5"}},
      {"out of range",
       with_line(7, "y0 = 1E39"),
       {.line = 7,
        .kind = K::NumberOutOfRange,
        .field = "y0",
        .found = "1E39"}},
      {"bad parameter value",
       with_line(9, "k = zwei"),
       {.line = 9, .kind = K::NotANumber, .field = "k", .found = "zwei"}},
      {"huge number",
       with_line(5, "t1 = " + std::string(100000, '2')),
       {.line = 5,
        .kind = K::NumberTooLong,
        .field = "t1",
        .found = std::string(64, '2')}},
      {"huge formula",
       with_line(3, "dy/dt = " + std::string(256, 'y')),
       {.line = 3,
        .kind = K::FormulaTooLong,
        .field = "dy/dt",
        .maximum = 255}},
      {"huge unknown line",
       good + std::string(100000, 'q') + "\n",
       {.line = 10, .kind = K::NoAssignment, .found = std::string(64, 'q')}},
      {"33 parameters",
       too_many_parameters,
       {.line = 41,
        .kind = K::TooManyParameters,
        .found = "p32",
        .maximum = 32}},
      {"t0 equal to t1",
       with_line(5, "t1 = 0"),
       {.line = 5, .kind = K::TimesNotIncreasing}},
      {"t0 above t1, t0 later",
       with_line(4, "") + "t0 = 30\n",
       {.line = 10, .kind = K::TimesNotIncreasing}},
      {"accuracy 0",
       with_line(8, "e = 0"),
       {.line = 8, .kind = K::NotPositive, .field = "e", .found = "0"}},
      {"negative accuracy",
       with_line(8, "e = -1E-9"),
       {.line = 8, .kind = K::NotPositive, .field = "e", .found = "-1E-9"}},
      {"a NUL byte",
       with_line(3, std::string("dy/dt = -x\0+y", 13)),
       {.line = 3, .kind = K::ControlCharacter, .value = 0}},
      {"an end-of-file byte",
       good + "\x1A",
       {.line = 10, .kind = K::ControlCharacter, .value = 0x1A}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    model::SystemProblem problem = DampedPendulum();
    FileError expected = row.error;
    expected.path = "QKR.SYS";
    EXPECT_EQ(ParseSystem(row.bytes, "QKR.SYS", problem), expected);
    EXPECT_EQ(problem, DampedPendulum());
  }
}

// Blanks and a line end may follow the header, but nothing may precede it or extend its last word.
// A true result says nothing about the rest: "junk" on the second line does not matter here.
TEST(IsSystemTextTest, LooksAtTheFirstLineOnly) {
  EXPECT_TRUE(IsSystemText("# dglplot system"));
  EXPECT_TRUE(IsSystemText("# dglplot system \r\njunk"));
  EXPECT_FALSE(IsSystemText(""));
  EXPECT_FALSE(IsSystemText("#dglplot system\n"));
  EXPECT_FALSE(IsSystemText(" # dglplot system\n"));
  EXPECT_FALSE(IsSystemText("# dglplot system2\n"));
  EXPECT_FALSE(IsSystemText("cos(x)*y\r\n"));
}

class SystemFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Must stay below dir_, because members are initialised in declaration order and this one needs
  // the directory's path. Every test gets its own fixture object, so the file does not exist when
  // a test begins.
  std::string path_ = dir_.Path("QKR.SYS");
};

TEST_F(SystemFileTest, MissingFileGivesTheDefaultsAndSaveWritesIt) {
  // A missing file is no error, yet it must overwrite what the caller had, hence the start from a
  // problem that is not the default.
  model::SystemProblem problem = DampedPendulum();
  EXPECT_EQ(LoadSystem(problem, path_), std::nullopt);
  EXPECT_EQ(problem, Pendulum());
  EXPECT_FALSE(IsSystemFile(path_));

  ASSERT_EQ(SaveSystem(DampedPendulum(), path_), std::nullopt);
  EXPECT_EQ(ReadBytes(path_), kDampedPendulumText);
  EXPECT_TRUE(IsSystemFile(path_));
  EXPECT_EQ(LoadSystem(problem, path_), std::nullopt);
  EXPECT_EQ(problem, DampedPendulum());
}

TEST_F(SystemFileTest, DamagedFileGivesTheDefaultsAndTheErrorAndStays) {
  const std::string bytes = "# dglplot system\ndx/dt = y\ndx/dt = x\n";
  WriteBytes(path_, bytes);
  model::SystemProblem problem = DampedPendulum();
  EXPECT_EQ(LoadSystem(problem, path_),
            (FileError{.path = path_,
                       .line = 3,
                       .kind = FileErrorKind::DuplicateName,
                       .field = "dx/dt"}));
  EXPECT_EQ(problem, Pendulum());
  EXPECT_EQ(ReadBytes(path_), bytes);
}

TEST_F(SystemFileTest, NonPlainFilesAreRefusedWithoutWaiting) {
  // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
  // reader that opened it in the ordinary way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  model::SystemProblem problem = DampedPendulum();
  EXPECT_EQ(LoadSystem(problem, path_),
            (FileError{.path = path_, .kind = FileErrorKind::NotPlainFile}));
  EXPECT_EQ(problem, Pendulum());
  EXPECT_FALSE(IsSystemFile(path_));

  // A directory: no file to read (as for QKR.PAR), and an error to a
  // reader that asks for it.
  const std::string folder = dir_.Path("folder.sys");
  std::filesystem::create_directory(folder);
  // The load from the pipe left the defaults in `problem`, so it is set again to make the next
  // check meaningful.
  problem = DampedPendulum();
  EXPECT_EQ(LoadSystem(problem, folder), std::nullopt);
  EXPECT_EQ(problem, Pendulum());
  // ReadSystemFile reports the directory that LoadSystem has just treated like a missing file.
  // Only the system error number is compared.
  std::optional<FileError> error = ReadSystemFile(folder, problem);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error_number, EISDIR);
  EXPECT_FALSE(IsSystemFile(folder));
}

TEST_F(SystemFileTest, ALinkIsReadThroughAndStaysALinkWhenSaved) {
  std::filesystem::create_directory(dir_.Path("systems"));
  // The relative target is resolved from the directory of the link, so it means systems/pendel.sys
  // inside dir_. It does not exist yet: saving has to create the file behind the link, and simply
  // renaming a new file onto path_ would destroy the link.
  std::filesystem::create_symlink("systems/pendel.sys", path_);
  ASSERT_EQ(SaveSystem(DampedPendulum(), path_), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(ReadBytes(dir_.Path("systems/pendel.sys")), kDampedPendulumText);
  model::SystemProblem problem;
  EXPECT_EQ(LoadSystem(problem, path_), std::nullopt);
  EXPECT_EQ(problem, DampedPendulum());
  EXPECT_TRUE(IsSystemFile(path_));

  // A link to nothing counts as a missing file. Until this load `problem` holds the damped
  // pendulum, so the defaults can only come from LoadSystem.
  std::filesystem::create_symlink("nowhere.sys", dir_.Path("dangling.sys"));
  EXPECT_EQ(LoadSystem(problem, dir_.Path("dangling.sys")), std::nullopt);
  EXPECT_EQ(problem, Pendulum());
}

}  // namespace
}  // namespace files
