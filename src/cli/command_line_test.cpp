#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/command_line_fixture_for_test.h"
#include "compute/solve.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/temp_dir_for_test.h"
#include "formula/compile_formula.h"
#include "messages/language.h"
#include "real/conversion.h"

namespace cli {
namespace {

using files::testing::ReadBytes;
using files::testing::TempDir;
using files::testing::WriteBytes;

using testing::Outcome;

using CommandLineTest = testing::CommandLineFixture;

// The plot file the core computes for a problem, to compare with.
std::string ExpectedPlotFile(const std::string& formula,
                             const char* x_min,
                             const char* x_max,
                             const char* y_start,
                             const char* accuracy) {
  // The same number texts go through StrToReal here, so the comparison with the command's output
  // can be exact to the byte.
  model::Problem problem;
  problem.formula = formula;
  real::ConvStatus status;
  real::StrToReal(x_min, problem.x_min, status);
  real::StrToReal(x_max, problem.x_max, status);
  real::StrToReal(y_start, problem.y_start, status);
  real::StrToReal(accuracy, problem.accuracy, status);
  const compute::Result run = compute::Solve(problem);
  EXPECT_TRUE(run.ok());
  // EXPECT_TRUE does not stop the function, so a failed run must not reach solved(); it gives an
  // empty text instead.
  return run.ok() ? files::PlotFileText(formula, *run.solved()->plot) : "";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line feed, and a final one adds no empty line: "a\nb\n" gives two entries.
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(CommandLineTest, HelpAndVersion) {
  Outcome help = Run({"--help"});
  EXPECT_EQ(help.exit_code, kExitOk);
  EXPECT_NE(help.out.find("dglplot solve [OPTIONEN]"), std::string::npos);
  EXPECT_NE(help.out.find("dglplot render DATEI.QKR --png DATEI.png"),
            std::string::npos);
  EXPECT_NE(help.out.find("l\xC3\xB6st"), std::string::npos)
      << "UTF-8 on the terminal";
  // These bytes are ◙, the screen glyph of code 0x0A. They would turn up if a line feed went
  // through the CP437 conversion instead of ending the line.
  EXPECT_EQ(help.out.find("\xE2\x97\x99"), std::string::npos)
      << "line ends stay line ends";
  Outcome version = Run({"--version"});
  EXPECT_EQ(version.exit_code, kExitOk);
  EXPECT_EQ(version.out, "dglplot 1.0\n");
}

// --help after a command, and --lang wherever it stands, before the help.
TEST_F(CommandLineTest, HelpAnywhereSpeaksTheLanguageOfTheWholeLine) {
  const std::string german = "dglplot l\xC3\xB6st dy/dx";
  const std::string english = "dglplot solves dy/dx";
  const struct {
    std::vector<std::string> args;
    const std::string& starts;
  } rows[] = {
      {{"solve", "--help"}, german},
      {{"show", "--help"}, german},
      {{"render", "--help"}, german},
      {{"continue", "--help"}, german},
      {{"solve", "-f", "x+", "--bogus", "--help"}, german},
      {{"--help", "--lang", "en"}, english},
      {{"solve", "--lang=en", "--help"}, english},
      {{"render", "a.QKR", "--png", "b.png", "--help", "--lang", "en"},
       english},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args.front() + " " + row.args.back());
    const Outcome outcome = Run(row.args);
    EXPECT_EQ(outcome.exit_code, kExitOk) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with(row.starts)) << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
  EXPECT_FALSE(std::filesystem::exists("b.png"));
  const Outcome twice = Run({"--lang", "en", "--help", "--lang", "de"});
  EXPECT_EQ(twice.exit_code, kExitUsage);
  EXPECT_EQ(twice.err, "dglplot: option --lang given twice\n");
}

// Every example of the help can be copied as it stands: each line an
// example goes on at (twelve blanks, then an option) follows a line ending
// in a backslash.
TEST_F(CommandLineTest, HelpExamplesContinueWithBackslashes) {
  for (const char* language : {"de", "en"}) {
    SCOPED_TRACE(language);
    const std::vector<std::string> lines =
        Lines(Run({"--lang", language, "--help"}).out);
    int continued = 0;
    for (std::size_t k = 1; k < lines.size(); ++k) {
      if (lines[k].starts_with("            -")) {
        ++continued;
        EXPECT_TRUE(lines[k - 1].ends_with(" \\")) << lines[k - 1];
      }
    }
    EXPECT_GE(continued, 8);
  }
}

TEST_F(CommandLineTest, UsageErrorsExit64) {
  const std::vector<std::vector<std::string>> rows = {
      {"frobnicate"},
      {"solve", "--bogus", "1"},
      {"solve", "-f"},
      {"solve", "extra"},
      {"render"},
      {"render", "a.QKR"},
      {"render", "a", "b", "--png", "c.png"},
  };
  for (const auto& args : rows) {
    SCOPED_TRACE(args.back());
    Outcome outcome = Run(args);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_TRUE(outcome.err.starts_with("dglplot: ")) << outcome.err;
    EXPECT_NE(outcome.err.find("Aufruf: dglplot solve"), std::string::npos);
    EXPECT_NE(outcome.err.find("dglplot continue"), std::string::npos);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(CommandLineTest, LangEnGivesEnglishHelpAndMessages) {
  Outcome help = Run({"--lang", "en", "--help"});
  EXPECT_EQ(help.exit_code, kExitOk);
  EXPECT_TRUE(help.out.starts_with(
      "dglplot solves dy/dx = f(x,y) and draws the solution.\n"))
      << help.out;
  EXPECT_NE(help.out.find("Exit codes: 0 done"), std::string::npos);
  // The "--lang=en" spelling, one argument instead of two, must leave the command in the same
  // place.
  Outcome usage = Run({"--lang=en", "frobnicate"});
  EXPECT_EQ(usage.exit_code, kExitUsage);
  EXPECT_TRUE(
      usage.err.starts_with("dglplot: unknown command frobnicate\n"
                            "Usage: dglplot solve"))
      << usage.err;
  // 1/x from x = 0 divides by zero at the very start, so the x shown in the message is 0.000.
  Outcome fault = Run({"--lang", "en", "solve", "-f", "1/x", "--xmin", "0",
                       "--xmax", "1", "--y0", "1", "-e", "1e-9"});
  EXPECT_EQ(fault.exit_code, kExitRunFault);
  EXPECT_TRUE(fault.err.starts_with("Division by 0\nx =    0.000\n"))
      << fault.err;
  Outcome compile = Run({"--lang", "en", "solve", "-f", "x+"});
  EXPECT_NE(compile.err.find("Constant, variable or function expected"),
            std::string::npos);
  // The choice holds for its own run; German is the default again here.
  Outcome german = Run({"--lang", "de", "--help"});
  // Also puts the process back to German, which the tests that follow expect.
  EXPECT_TRUE(german.out.starts_with("dglplot l\xC3\xB6st")) << german.out;
}

// Runs in one process each speak the language they are given (as main
// passes it) or their own --lang; nothing stays behind for the next run.
TEST_F(CommandLineTest, EachRunSpeaksItsOwnLanguage) {
  using messages::Language;
  const std::string german = "Eingabefehler: x_min ist keine Zahl: \"x\"\n";
  const std::string english = "Input error: x_min is not a number: \"x\"\n";
  const struct {
    std::vector<std::string> args;
    Language language;
    const std::string& err;
  } rows[] = {
      {{"solve", "--xmin", "x"}, Language::German, german},
      {{"--lang", "en", "solve", "--xmin", "x"}, Language::German, english},
      {{"solve", "--xmin", "x"}, Language::German, german},
      {{"solve", "--xmin", "x"}, Language::English, english},
      {{"--lang=de", "solve", "--xmin", "x"}, Language::English, german},
      {{"solve", "--xmin", "x"}, Language::English, english},
      {{"solve", "--xmin", "x"}, Language::German, german},
  };
  int row_number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(++row_number);
    const Outcome outcome = Run(row.args, row.language);
    EXPECT_EQ(outcome.exit_code, kExitDataError);
    EXPECT_EQ(outcome.err, row.err);
  }
}

TEST_F(CommandLineTest, UnknownOrMissingLanguageExits64WithOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } rows[] = {
      {{"--lang", "fr", "--help"},
       "dglplot: unbekannte Sprache (de oder en): fr\n"},
      {{"--lang=", "--help"}, "dglplot: es fehlt der Wert zu --lang\n"},
      {{"--lang"}, "dglplot: es fehlt der Wert zu --lang\n"},
      {{"--lang", "--help"}, "dglplot: es fehlt der Wert zu --lang\n"},
      {{"solve", "--lang"}, "dglplot: es fehlt der Wert zu --lang\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args.back());
    const Outcome outcome = Run(row.args);
    EXPECT_EQ(outcome.exit_code, kExitUsage);
    EXPECT_EQ(outcome.err, row.err);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(CommandLineTest, SolveWithDefaultsWritesThePlotFileToStdout) {
  Outcome outcome = Run({"solve"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  // The defaults as numbers, not as the 4-decimal texts of the dialog.
  model::Problem defaults;
  model::SetDefaults(defaults);
  const compute::Result run = compute::Solve(defaults);
  ASSERT_TRUE(run.ok());
  // The expected text names the default formula itself, so a changed default formula fails here
  // too.
  EXPECT_EQ(outcome.out, files::PlotFileText("cos(x)*y", *run.solved()->plot));
  EXPECT_FALSE(std::filesystem::exists("QKR.PAR"))
      << "solve leaves QKR.PAR alone";
}

TEST_F(CommandLineTest, SolveConvertsNumbersAsTyped) {
  // Mixes "--name=value" with values in the next argument. The "-1" after --xmin must be taken as
  // a number although it begins like an option.
  Outcome outcome = Run({"solve", "--formula=x*y", "--xmin", "-1", "--xmax=3",
                         "--y0", "0.123456789", "-e", "1e-7"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_EQ(outcome.out,
            ExpectedPlotFile("x*y", "-1", "3", "0.123456789", "1e-7"));
}

TEST_F(CommandLineTest, SolveTakesMissingValuesFromTheParameterFile) {
  // One value per line: formula, x_min, x_max, y_start and accuracy. The option replaces just the
  // third, so the expected run goes from 0 to 2 instead of 0 to 1.
  WriteBytes("QKR.PAR", "y\r\n0\r\n1\r\n1\r\n1e-6\r\n");
  Outcome outcome = Run({"solve", "--xmax", "2"});
  ASSERT_EQ(outcome.exit_code, kExitOk) << outcome.err;
  EXPECT_EQ(outcome.out, ExpectedPlotFile("y", "0", "2", "1", "1e-6"));
}

TEST_F(CommandLineTest, ComputedPictureRoundTripsThroughAFile) {
  ASSERT_EQ(Run({"solve", "-o", "bild.QKR"}).exit_code, kExitOk);
  std::string bytes = ReadBytes("bild.QKR");
  std::string formula;
  auto plot = std::make_unique<model::PlotData>();
  // These file functions return an error or nothing, so std::nullopt is the success.
  ASSERT_EQ(files::ReadPlotFile("bild.QKR", formula, *plot), std::nullopt);
  // Formatting what was read must give back the same bytes, so neither reading nor writing may
  // round a value away.
  EXPECT_EQ(files::PlotFileText(formula, *plot), bytes);
  // Without -o the same bytes go to standard output as went into the file.
  EXPECT_EQ(bytes, Run({"solve"}).out);
  ASSERT_EQ(files::WritePlotFile("wieder.QKR", formula, *plot), std::nullopt);
  EXPECT_EQ(ReadBytes("wieder.QKR"), bytes);
}

TEST_F(CommandLineTest, SolveReportsErrorsWithTheirExitCodes) {
  struct Row {
    std::vector<std::string> args;
    int exit_code;
    std::string err;
  };
  // Number errors come first: no number at all, a decimal comma, a value out of range, and an
  // interval whose ends are equal, since x_min must be truly smaller. Then follow a character
  // outside the code page, two faults during the computation, and output paths in a directory that
  // does not exist. Some literals are split because a following "e" or "b" would be read as a
  // further digit of the hex escape.
  const Row rows[] = {
      {{"solve", "--xmin", "abc"},
       kExitDataError,
       "Eingabefehler: x_min ist keine Zahl: \"abc\"\n"},
      {{"solve", "-e", "1,5"},
       kExitDataError,
       "Eingabefehler: e ist keine Zahl: \"1,5\"\n"},
      {{"solve", "--y0", "1E100"},
       kExitDataError,
       "Eingabefehler: y(x_min) liegt au\xC3\x9F"
       "erhalb des Zahlenbereichs: \"1E100\"\n"},
      {{"solve", "--xmin", "2", "--xmax", "2"},
       kExitDataError,
       "Eingabefehler: x_min = 2 ist nicht kleiner als x_max = 2\n"},
      {{"solve", "-f", "x\xE2\x82\xAC"},
       kExitDataError,
       "Eingabefehler: die Formel enth\xC3\xA4lt Zeichen au\xC3\x9F"
       "erhalb von Codepage 437: x\xE2\x82\xAC\n"},
      {{"solve", "-f", "1/x", "--xmin", "0", "--xmax", "1"},
       kExitRunFault,
       "Division durch 0\nx =    0.000\n"},
      {{"solve", "-f", "y*y", "--y0", "1e30"},
       kExitRunFault,
       "Flie\xC3\x9Fkomma\xC3\xBC"
       "berlauf\n"},
      {{"solve", "-o", "kein/ordner/bild.QKR"},
       kExitCantCreate,
       "kein/ordner/bild.QKR: Datei oder Verzeichnis nicht gefunden\n"},
      {{"solve", "--png", "kein/ordner/bild.png"},
       kExitCantCreate,
       "kein/ordner/bild.png: Datei oder Verzeichnis nicht gefunden\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    Outcome outcome = Run(row.args);
    EXPECT_EQ(outcome.exit_code, row.exit_code);
    // Compares the beginning only, so a row may leave out text that follows, such as the place of
    // a fault.
    EXPECT_TRUE(outcome.err.starts_with(row.err)) << outcome.err;
    // No row may leave part of a plot file on standard output.
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(CommandLineTest, CompileErrorShowsFormulaCaretAndMessage) {
  struct Row {
    std::string formula;
    std::string formula_line;  // UTF-8
    std::string message;
  };
  const Row rows[] = {
      {"sin(x*y", "sin(x*y", "\")\" erwartet"},
      // a line feed is shown as its glyph
      {"x\ny", "x\xE2\x97\x99y", "Operator erwartet"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    Outcome outcome = Run({"solve", "-f", row.formula});
    EXPECT_EQ(outcome.exit_code, kExitCompileError);
    // Compiled again directly to learn the error position, so the caret is checked against the
    // compiler and not against a fixed column.
    formula::CompileResult compiled = formula::CompileFormula(row.formula);
    ASSERT_FALSE(compiled.ok());
    std::vector<std::string> lines = Lines(outcome.err);
    // The formula with a line feed must still give three lines: formula, caret and message.
    // Printed raw, its line feed would make a fourth and move the caret away from its place.
    ASSERT_EQ(lines.size(), 3u) << outcome.err;
    EXPECT_EQ(lines[0], row.formula_line);
    // Positions count from 1, so an error at position 3 puts two blanks before the caret.
    EXPECT_EQ(lines[1], std::string(compiled.error->position - 1, ' ') + "^");
    EXPECT_EQ(lines[2], row.message);
  }
}

TEST_F(CommandLineTest, BadParameterFileExits66UnlessEveryValueIsGiven) {
  // The third line should be the number x_max, and "zwei" is a word; the message has to name both
  // the line and the value.
  WriteBytes("QKR.PAR", "sin(x)\r\n1\r\nzwei\r\n");
  Outcome outcome = Run({"solve"});
  EXPECT_EQ(outcome.exit_code, kExitNoInput);
  EXPECT_EQ(outcome.err, "QKR.PAR, Zeile 3: x_max: keine Zahl: \"zwei\"\n");
  Outcome english = Run({"--lang", "en", "solve"});
  EXPECT_EQ(english.err, "QKR.PAR, line 3: x_max: not a number: \"zwei\"\n");
  Run({"--lang", "de", "--help"});  // German again for the tests that follow
  // All five values are given here, so the broken file must not matter.
  Outcome complete = Run({"solve", "-f", "y", "--xmin", "0", "--xmax", "1",
                          "--y0", "1", "-e", "1e-6"});
  EXPECT_EQ(complete.exit_code, kExitOk) << complete.err;
}

TEST_F(CommandLineTest, PngFromSolveAndFromRenderAreTheSame) {
  Outcome solved = Run({"solve", "-o", "bild.QKR", "--png", "solve.png"});
  ASSERT_EQ(solved.exit_code, kExitOk) << solved.err;
  EXPECT_EQ(solved.out, "") << "no plot file on stdout when files are named";
  Outcome rendered = Run({"render", "bild.QKR", "--png", "render.png"});
  ASSERT_EQ(rendered.exit_code, kExitOk) << rendered.err;
  std::string png = ReadBytes("render.png");
  // The eight bytes that begin every PNG file.
  EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1A\n"));
  // The picture drawn from the saved file must match the one drawn straight after computing, so
  // the plot file has to hold all that the drawing needs.
  EXPECT_EQ(png, ReadBytes("solve.png"));
  // "-" is an output name like any other to ParseArgs; here it asks for standard output beside the
  // PNG, where --png alone would not write the plot.
  Outcome both = Run({"solve", "-o", "-", "--png", "x.png"});
  EXPECT_EQ(both.out, ReadBytes("bild.QKR")) << "-o - still writes to stdout";
}

TEST_F(CommandLineTest, RenderRefusesMissingAndBadFiles) {
  WriteBytes("kaputt.QKR", "f\r\n19\r\nmist\r\n");
  struct Row {
    std::vector<std::string> args;
    int exit_code;
    std::string err;
  };
  // A good plot file, so that the last row can fail on its output path alone.
  ASSERT_EQ(Run({"solve", "-o", "gut.QKR"}).exit_code, kExitOk);
  const Row rows[] = {
      {{"render", "fehlt.QKR", "--png", "a.png"},
       kExitNoInput,
       "fehlt.QKR: Datei oder Verzeichnis nicht gefunden\n"},
      {{"render", "kaputt.QKR", "--png", "a.png"},
       kExitNoInput,
       "kaputt.QKR, Zeile 3: XAxisRow: keine ganze Zahl: \"mist\"\n"},
      {{"render", "gut.QKR", "--png", "kein/ordner/a.png"},
       kExitCantCreate,
       "kein/ordner/a.png: Datei oder Verzeichnis nicht gefunden\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[1]);
    Outcome outcome = Run(row.args);
    EXPECT_EQ(outcome.exit_code, row.exit_code);
    EXPECT_EQ(outcome.err, row.err);
    // Input that cannot be read must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists("a.png"));
  }
}

// The real program, through the shell: exit codes and streams.
TEST_F(CommandLineTest, ExecutableRunsTheCommandLine) {
  // Runs the program through the shell with both streams sent to files in the test's directory,
  // where ReadBytes picks them up. Each call replaces the files, so they have to be read before
  // the next one. The status of std::system is packed and needs the wait macros; -1 stands for a
  // shell that did not exit normally.
  auto run = [](const std::string& arguments) {
    std::string command = std::string("'") + DGLPLOT_EXECUTABLE + "' " +
                          arguments + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--version"), kExitOk);
  EXPECT_EQ(ReadBytes("out.txt"), "dglplot 1.0\n");
  EXPECT_EQ(run("solve -f 'cos(x)*y'"), kExitOk);
  EXPECT_TRUE(ReadBytes("out.txt").starts_with("cos(x)*y\r\n19\r\n"));
  EXPECT_EQ(run("solve --xmin x"), kExitDataError);
  EXPECT_EQ(ReadBytes("err.txt"),
            "Eingabefehler: x_min ist keine Zahl: \"x\"\n");
  EXPECT_EQ(run("render"), kExitUsage);
  // English by option or by DGLPLOT_LANG; German whatever the locale says.
  EXPECT_EQ(run("--lang en --help"), kExitOk);
  EXPECT_TRUE(ReadBytes("out.txt").starts_with("dglplot solves dy/dx"));
  // The English choice of the run before ended with its process, so this message is German without
  // any switching back.
  EXPECT_EQ(run("--lang xx"), kExitUsage);
  EXPECT_EQ(ReadBytes("err.txt"),
            "dglplot: unbekannte Sprache (de oder en): xx\n");
  EXPECT_EQ(run("--help"), kExitOk);
  EXPECT_TRUE(ReadBytes("out.txt").starts_with("dglplot l\xC3\xB6st"));
  // The child inherits the variable. It is removed again right after the run, so that the runs
  // that follow do not see it.
  setenv("DGLPLOT_LANG", "en", 1);
  EXPECT_EQ(run("solve --xmin x"), kExitDataError);
  unsetenv("DGLPLOT_LANG");
  EXPECT_EQ(ReadBytes("err.txt"),
            "Input error: x_min is not a number: \"x\"\n");
  // An English locale must not change the language: the message below is still the German one.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(run("solve --xmin x"), kExitDataError);
  unsetenv("LC_ALL");
  EXPECT_EQ(ReadBytes("err.txt"),
            "Eingabefehler: x_min ist keine Zahl: \"x\"\n");
}

// A long run in a terminal shows its progress on standard error; Ctrl-C
// ends it with exit 130, the progress line removed and no output file.
TEST_F(CommandLineTest, CtrlCEndsALongRunWith130AndNoFile) {
  int master = -1;
  // Gives the child a new terminal as its standard streams, so the program sees a terminal; the
  // test reads what it shows from master.
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The argument list ends with a null pointer cast to char*, since a bare nullptr has another
    // type in a variadic call.
    execl(DGLPLOT_EXECUTABLE, DGLPLOT_EXECUTABLE, "solve", "-f",
          "cos(x)*y+sin(x)*sin(x)*cos(y)*exp(sin(x))", "--xmin", "-80",
          "--xmax", "0", "--y0", "1", "-e", "0", "-o", "out.QKR",
          static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves at once, without running the exit handlers of
    // the test process that the child is a copy of.
    _exit(127);
  }
  std::string shown;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits for a percentage to appear, so that the signal arrives while the computation is under
  // way. The deadline ends the wait if none comes.
  while (shown.find(" %") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    // The short limit of 100 ms brings the loop back to its deadline check even when the child
    // prints nothing.
    if (poll(&p, 1, 100) > 0) {
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      // End of stream or an error, as when the child has already ended.
      if (n <= 0) {
        break;
      }
      shown.append(buffer, static_cast<std::size_t>(n));
    }
  }
  EXPECT_NE(shown.find("Berechnung läuft ... "), std::string::npos) << shown;
  kill(child, SIGINT);
  int status = 0;
  // Waits before closing master: closing it hangs up the child's terminal, and a SIGHUP could then
  // end the child before its own exit.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(master);
  // The program must end by its own exit; being killed by SIGINT would fail here, before the exit
  // code is looked at.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), kExitInterrupted);
  EXPECT_FALSE(std::filesystem::exists("out.QKR"));
}

}  // namespace
}  // namespace cli
