// The system dialog through the desktop, headless: its fields, its checks
// and messages, the system problem file it reads and writes, and the call
// that shows the picture, driven by a scripted FakeTerminal in a fresh
// working directory.

#include "ui/system_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "files/system_file.h"
#include "files/temp_dir_for_test.h"
#include "model/ode_problem.h"
#include "tv/fake_terminal.h"
#include "tv/test_app.h"
#include "ui/input_dialog.h"
#include "ui/parameter_dialog.h"
#include "ui/plot_dialogs.h"
#include "ui/session_parameters.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using files::testing::ReadBytes;
using files::testing::WriteBytes;

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Counts the pictures shown; the desktop stays as it is meanwhile.
class CountingOutput : public bgi::PictureOutput {
 public:
  explicit CountingOutput(int& shows) : shows_(shows) {}
  std::optional<bgi::PictureFailure> Show(const bgi::Framebuffer&) override {
    ++shows_;
    return std::nullopt;
  }

 private:
  int& shows_;
};

// The input lines as the screen shows them: the dialog sits at column 3 of
// the desktop, one row below the menu bar; with up to six equations at row
// 4, its lines from row 3 of the dialog, one row apart, the lower lines two
// rows apart.
struct Fields {
  std::vector<EquationTexts> equations;
  std::string t_min, t_max, accuracy;
  bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* out) {
  *out << "{";
  for (const EquationTexts& e : f.equations) {
    *out << e.name << ":" << e.formula << ":" << e.start << "|";
  }
  *out << f.t_min << "|" << f.t_max << "|" << f.accuracy << "}";
}

const Fields kPendulumFields = {
    {{"x", "y", "  1.0000"}, {"y", "-sin(x)", "  0.0000"}},
    "  0.0000",
    " 20.0000",
    "0.0000000010"};

// Screen rows of a dialog of `n` (at most six) equations.
constexpr int kFirstEquationRow = 8;
int TRangeRow(int n) {
  return kFirstEquationRow + n + 1;
}
int AccuracyRow(int n) {
  return TRangeRow(n) + 2;
}
int DefinitionsRow(int n) {
  return TRangeRow(n) + 4;
}

// Tab stops from "~E~nde": three per equation (name, formula, start), then
// t0, t1, e, the method and the definitions.
int NameLine(int equation) {
  return 3 * equation;
}
int FormulaLine(int equation) {
  return 3 * equation + 1;
}
int StartLine(int equation) {
  return 3 * equation + 2;
}
int TMaxLine(int n) {
  return 3 * n + 1;
}
int AccuracyLine(int n) {
  return 3 * n + 2;
}
int MethodLine(int n) {
  return 3 * n + 3;
}
int DefinitionsLine(int n) {
  return 3 * n + 4;
}

class SystemDialogTest : public ::testing::Test {
 protected:
  SystemDialogTest() : old_cwd_(fs::current_path()) {
    fs::current_path(dir_.path());
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(SystemToCompute(shown));
    };
  }
  ~SystemDialogTest() override { fs::current_path(old_cwd_); }

  void Capture(std::string& screen) {
    term.PushAction([this, &screen] { screen = term.ToString(); });
  }
  // The fields of a dialog of `n` equations (at most six).
  void CaptureFields(Fields& fields, int n = 2) {
    term.PushAction([this, &fields, n] {
      auto at = [this](int x, int y, int width) {
        return TrimRight(term.Text(x, y, width));
      };
      fields.equations.clear();
      for (int i = 0; i < n; ++i) {
        const int y = kFirstEquationRow + i;
        fields.equations.push_back({at(6, y, 5), at(22, y, 32), at(62, y, 12)});
      }
      fields.t_min = at(36, TRangeRow(n), 12);
      fields.t_max = at(61, TRangeRow(n), 12);
      fields.accuracy = at(36, AccuracyRow(n), 12);
    });
  }
  // From "~E~nde": Tab to the first line, then `line` more lines on, and
  // type `text` over the selected old text.
  void TypeInto(int line, std::string_view text) {
    for (int i = 0; i <= line; ++i) {
      term.PushKey(tv::kbTab);
    }
    term.PushText(text);
  }
  void Run() {
    RunSystemDialog(session);
    EXPECT_TRUE(term.ScriptDone());
  }

  files::testing::TempDir dir_;
  fs::path old_cwd_;
  tv::FakeTerminal term{80, 25};
  tv::testing::TestApp app{term};
  Session session;
  std::vector<model::SystemProblem> shown_systems;
};

TEST_F(SystemDialogTest, FirstUseShowsThePendulumAndEnterEndsLikeEnde) {
  std::string screen;
  Fields fields;
  Capture(screen);
  CaptureFields(fields);
  term.PushKey(tv::kbEnter);
  Run();

  EXPECT_EQ(fields, kPendulumFields);
  for (const char* text :
       {"System", "Name", "Differential-Gleichungssystem:", "Anfangswerte:",
        "dx/dt =", "dy/dt =", "x0 =", "y0 =", "t-Wertebereich:", "t0 =", "t1 =",
        "Genauigkeit:", "e =", "Verfahren", "dopri5", "Bild", "Neu", "schen",
        "Ende"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_TRUE(shown_systems.empty());
  EXPECT_FALSE(fs::exists(files::kSystemFileName)) << "Ende writes nothing";
}

TEST_F(SystemDialogTest, BildRemembersTheTypedSystemAndShowsIt) {
  Fields reopened;
  TypeInto(FormulaLine(0), "x-x*y");
  term.PushKey(tv::kbTab);
  term.PushText("2");
  term.PushKey(tv::kbTab);
  term.PushKey(tv::kbTab);
  term.PushText(" -y+x*y ");
  term.PushKey(tv::kbTab);
  term.PushText("1");
  term.PushKey(tv::kbTab);
  term.PushKey(tv::kbTab);
  term.PushText("30");
  term.PushAlt('B');
  CaptureFields(reopened);
  term.PushKey(tv::kbEsc);
  Run();

  const std::string expected_file =
      "# dglplot system\n"
      "dx/dt = x-x*y\n"
      "dy/dt = -y+x*y\n"
      "t0 = 0\n"
      "t1 = 30\n"
      "x0 = 2\n"
      "y0 = 1\n"
      "e = 1E-9\n";
  EXPECT_EQ(ReadBytes(files::kSystemFileName), expected_file);
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0], session.system);
  EXPECT_EQ(session.system.formulas[1], "-y+x*y");
  EXPECT_EQ(reopened,
            (Fields{{{"x", "x-x*y", "  2.0000"}, {"y", "-y+x*y", "  1.0000"}},
                    "  0.0000",
                    " 30.0000",
                    "0.0000000010"}));

  // The next start of the dialog reads the file back.
  Session next;
  Fields fields;
  CaptureFields(fields);
  term.PushKey(tv::kbEsc);
  RunSystemDialog(next);
  EXPECT_EQ(next.system, session.system);
  EXPECT_EQ(fields, reopened);
}

TEST_F(SystemDialogTest, DefinitionsAreCheckedStoredAndShownAgain) {
  // The definitions' line is the last in Tab order, after the method's.
  TypeInto(DefinitionsLine(2), "a := 2*a");
  term.PushAlt('B');
  std::string box;
  Capture(box);
  term.PushKey(tv::kbEnter);
  std::string typed_again;
  term.PushAction([this, &typed_again] {
    typed_again = TrimRight(term.Text(22, DefinitionsRow(2), 51));
  });
  // The typed text is shown again: type over it.
  TypeInto(DefinitionsLine(2), "v := y*y; w2 := v+x^3");
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("Definition a: benutzt sich selbst"), std::string::npos)
      << box;
  EXPECT_EQ(typed_again, "a := 2*a");
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].definitions,
            (model::Definitions{{"v", "y*y"}, {"w2", "v+x^3"}}));
  EXPECT_NE(ReadBytes(files::kSystemFileName).find("v := y*y\nw2 := v+x^3\n"),
            std::string::npos);
}

TEST_F(SystemDialogTest, BadNumbersShowTheInputErrorAndKeepTheFile) {
  struct Row {
    const char* name;
    int line;
    const char* typed;
    Fields reopened;
  };
  Fields comma = kPendulumFields;
  comma.equations[0].start = "  0.0000";
  Fields equal_times = kPendulumFields;
  equal_times.t_max = "  0.0000";
  Fields zero_accuracy = kPendulumFields;
  zero_accuracy.accuracy = "0.0000000000";
  Fields negative_accuracy = kPendulumFields;
  negative_accuracy.accuracy = "-0.100000000";
  const Row rows[] = {
      {"a comma in x0", StartLine(0), "1,5", comma},
      {"t1 equal to t0", TMaxLine(2), "0", equal_times},
      {"e = 0", AccuracyLine(2), "0", zero_accuracy},
      {"e below 0", AccuracyLine(2), "-0.1", negative_accuracy},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    session = Session{};
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(SystemToCompute(shown));
    };
    std::string box;
    Fields reopened;
    TypeInto(row.line, row.typed);
    term.PushAlt('B');
    Capture(box);
    term.PushKey(tv::kbEnter);
    CaptureFields(reopened);
    term.PushKey(tv::kbEsc);
    Run();

    for (const char* text : {"Error", "Eingabefehler:", "alle Werte Zahlen ?",
                             "t0 < t1 ?", "e > 0 ?"}) {
      EXPECT_NE(box.find(text), std::string::npos) << text << "\n" << box;
    }
    EXPECT_EQ(reopened, row.reopened);
    EXPECT_TRUE(shown_systems.empty());
    EXPECT_FALSE(fs::exists(files::kSystemFileName));
  }
}

// The method line names the engine's method: a known name in
// any case is stored in QKR.SYS (the default one is not written) and
// reaches the picture, and the dialog shows it again by its name.
TEST_F(SystemDialogTest, TheMethodLineChoosesTheEnginesMethod) {
  const struct {
    const char* typed;
    model::Method method;
    const char* shown;
    const char* file_line;
  } rows[] = {
      {"rodas", model::Method::Rodas, "rodas", "\nmethod = rodas\n"},
      {" DOP853 ", model::Method::Dop853, "dop853", "\nmethod = dop853\n"},
      {"England", model::Method::England, "england", "\nmethod = england\n"},
      {"dopri5", model::Method::Dopri5, "dopri5", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    shown_systems.clear();
    std::string reopened;
    TypeInto(MethodLine(2), row.typed);
    term.PushAlt('B');
    term.PushAction(
        [&] { reopened = TrimRight(term.Text(61, AccuracyRow(2), 12)); });
    term.PushKey(tv::kbEsc);
    Run();

    ASSERT_EQ(shown_systems.size(), 1u);
    EXPECT_EQ(shown_systems[0].method, row.method);
    EXPECT_EQ(reopened, row.shown);
    const std::string file = ReadBytes(files::kSystemFileName);
    EXPECT_EQ(file.find("method"),
              row.file_line ? file.find(row.file_line) + 1 : std::string::npos)
        << file;
  }
}

TEST_F(SystemDialogTest, AnUnknownMethodIsNamedAndNothingIsComputed) {
  std::string box;
  TypeInto(MethodLine(2), "rk45");
  term.PushAlt('B');
  Capture(box);
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);
  Run();

  for (const char* text : {"Eingabefehler:", "unbekanntes Verfahren \"rk45\"",
                           "dopri5, dop853, england oder rodas"}) {
    EXPECT_NE(box.find(text), std::string::npos) << text << "\n" << box;
  }
  EXPECT_TRUE(shown_systems.empty());
  EXPECT_FALSE(fs::exists(files::kSystemFileName));
}

TEST_F(SystemDialogTest, CompileErrorNamesTheFormulaAndShowsNoPicture) {
  std::string box;
  TypeInto(FormulaLine(1), "x+");
  term.PushAlt('B');
  Capture(box);
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("dy/dt ="), std::string::npos) << box;
  EXPECT_NE(box.find("Konstante, Variable oder Funktion erwartet"),
            std::string::npos)
      << box;
  EXPECT_EQ(box.find("Eingabefehler"), std::string::npos);
  EXPECT_TRUE(shown_systems.empty());
  // The numbers passed, so the system is remembered as typed.
  model::SystemProblem stored;
  ASSERT_EQ(files::LoadSystem(stored), std::nullopt);
  EXPECT_EQ(stored.formulas[1], "x+");
}

TEST_F(SystemDialogTest, ParametersOfTheFileReachTheFormulas) {
  WriteBytes(files::kSystemFileName,
             "# dglplot system\n"
             "dx/dt = y\n"
             "dy/dt = -sin(x)-k*y\n"
             "t0 = 0\nt1 = 20\nx0 = 1\ny0 = 0\ne = 1E-9\n"
             "k = 0.5\n");
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].parameters,
            (model::Parameters{{"k", real::StoreReal6(0.5L)}}));
  EXPECT_NE(ReadBytes(files::kSystemFileName).find("\nk = 0.5\n"),
            std::string::npos);
}

// The dialog computes and stores its fields as it shows them: a problem
// file's further digits are the command line's.
TEST_F(SystemDialogTest, TheDialogComputesItsFieldsAsShown) {
  const std::string text =
      "# dglplot system\n"
      "dx/dt = y\n"
      "dy/dt = -x\n"
      "t0 = 0\nt1 = 6.283185307179586\nx0 = 0.1234567890123456\ny0 = 0\n"
      "e = 1E-9\n";
  WriteBytes(files::kSystemFileName, text);
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();
  ASSERT_EQ(shown_systems.size(), 1u);
  const model::OdeProblem computed = model::OdeProblemOf(shown_systems[0]);
  EXPECT_EQ(computed.t1, 6.2832);
  EXPECT_EQ(computed.start, (std::vector<double>{0.1235, 0.0}));
  EXPECT_NE(ReadBytes(files::kSystemFileName).find("\nt1 = 6.2832\n"),
            std::string::npos);
}

// A damaged system problem file is named with its line; the dialog then
// starts from the pendulum, and the file stays until "Bild" replaces it.
TEST_F(SystemDialogTest, DamagedFileIsShownAndThePendulumIsUsed) {
  const std::string damaged = "# dglplot system\ndx/dt = y\nt0 = null\n";
  WriteBytes(files::kSystemFileName, damaged);
  std::string box;
  Fields fields;
  Capture(box);
  term.PushKey(tv::kbEnter);
  CaptureFields(fields);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("QKR.SYS"), std::string::npos) << box;
  EXPECT_NE(box.find("Zeile 3: t0: keine Zahl: \"null\""), std::string::npos)
      << box;
  EXPECT_EQ(fields, kPendulumFields);
  EXPECT_EQ(ReadBytes(files::kSystemFileName), damaged);
}

TEST_F(SystemDialogTest, FailedWriteIsShownAndThePictureStillFollows) {
  fs::create_directory(files::kSystemFileName);  // no file can replace it
  std::string box;
  term.PushAlt('B');
  Capture(box);
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_NE(box.find("QKR.SYS"), std::string::npos) << box;
  EXPECT_EQ(shown_systems.size(), 1u);
  EXPECT_TRUE(fs::is_directory(files::kSystemFileName));
}

// The Parameter dialog's list is the system's too: it reaches the formulas
// and QKR.SYS on "Bild"; QKR.PAR is not written.
TEST_F(SystemDialogTest, TheParameterDialogsListServesTheSystem) {
  term.PushText("k=2");
  term.PushKey(tv::kbEnter);
  RunParameterDialog(session);
  TypeInto(FormulaLine(1), "-k*sin(x)");
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();

  const model::Parameters k2{{"k", real::StoreReal6(2.0L)}};
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].formulas[1], "-k*sin(x)");
  EXPECT_EQ(shown_systems[0].parameters, k2);
  EXPECT_EQ(session.parameters, k2);
  EXPECT_NE(ReadBytes(files::kSystemFileName).find("\nk = 2\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(files::kParameterFileName));
}

// QKR.SYS's list becomes the session's on the dialog's first start; once
// chosen, the Parameter dialog's list wins over the file's.
TEST_F(SystemDialogTest, TheFilesParametersAppearInTheParameterDialog) {
  WriteBytes(files::kSystemFileName,
             "# dglplot system\ndx/dt = y\ndy/dt = -k*sin(x)\n"
             "t0 = 0\nt1 = 20\nx0 = 1\ny0 = 0\ne = 1E-9\nk = 0.5\n");
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_EQ(session.parameters,
            (model::Parameters{{"k", real::StoreReal6(0.5L)}}));

  std::string shown;
  Capture(shown);
  term.PushText("k=3");
  term.PushKey(tv::kbEnter);
  RunParameterDialog(session);
  EXPECT_NE(shown.find("k=0.5"), std::string::npos) << shown;

  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].parameters,
            (model::Parameters{{"k", real::StoreReal6(3.0L)}}));
  EXPECT_NE(ReadBytes(files::kSystemFileName).find("\nk = 3\n"),
            std::string::npos);
}

// A system problem file loaded with "Laden" brings its list: the Parameter
// dialog shows it, the single equation computes with it and the system
// dialog keeps it, also when the Parameter dialog had set another before.
TEST_F(SystemDialogTest, LadenOfASystemFileMakesItsListTheSessions) {
  struct Row {
    const char* name;
    const char* list_before;  // typed into the Parameter dialog first
  };
  const Row rows[] = {{"no list before", nullptr},
                      {"the Parameter dialog's list before", "k=3"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    session = Session{};
    shown_systems.clear();
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(SystemToCompute(shown));
    };
    int pictures = 0;
    session.picture_outputs = [&pictures](std::string_view) {
      return std::make_unique<CountingOutput>(pictures);
    };
    if (row.list_before != nullptr) {
      term.PushText(row.list_before);
      term.PushKey(tv::kbEnter);
      RunParameterDialog(session);
    }
    WriteBytes("PENDEL.SYS",
               "# dglplot system\ndx/dt = y\ndy/dt = -sin(x)-k*y\n"
               "t0 = 0\nt1 = 20\nx0 = 1\ny0 = 0\ne = 1E-9\nk = 0.5\n");
    term.PushText("PENDEL.SYS");
    term.PushKey(tv::kbEnter);
    term.PushKey(tv::kbEsc);  // the file dialog opens again after the picture
    LoadPlot(session);
    EXPECT_EQ(pictures, 1);

    std::string listed;
    Capture(listed);
    term.PushKey(tv::kbEsc);
    RunParameterDialog(session);
    EXPECT_NE(listed.find("Werte    k=0.5 "), std::string::npos) << listed;

    // "Eingabe": "k*y" compiles with the loaded k; Enter answers the save
    // question with "~N~ein", Esc ends.
    term.PushKey(tv::kbTab);
    term.PushText("k*y");
    term.PushAlt('B');
    std::string asked;
    Capture(asked);
    term.PushKey(tv::kbEnter);
    term.PushKey(tv::kbEsc);
    RunInputDialog(session);
    EXPECT_NE(asked.find("Speichern ?"), std::string::npos) << asked;
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(ReadBytes(files::kParameterFileName).find("="),
              std::string::npos);

    term.PushAlt('B');
    term.PushKey(tv::kbEsc);
    Run();
    ASSERT_EQ(shown_systems.size(), 1u);
    EXPECT_EQ(shown_systems[0].parameters,
              (model::Parameters{{"k", real::StoreReal6(0.5L)}}));
    EXPECT_NE(ReadBytes(files::kSystemFileName).find("\nk = 0.5\n"),
              std::string::npos);
  }
}

// "Neu" adds a line for z with the start value 0 and puts the cursor in
// its formula; "Bild" stores and shows the system of three equations, and
// the dialog shows it again with its labels.
TEST_F(SystemDialogTest, NeuAddsAThirdEquationThatIsStoredAndShown) {
  std::string added;
  term.PushAlt('N');
  Capture(added);
  term.PushText("x*y-z");
  term.PushKey(tv::kbTab);
  term.PushText("0.5");
  term.PushAlt('B');
  Fields reopened;
  std::string screen;
  CaptureFields(reopened, 3);
  Capture(screen);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(added.find("dz/dt ="), std::string::npos) << added;
  EXPECT_NE(added.find("z0 ="), std::string::npos) << added;
  ASSERT_EQ(shown_systems.size(), 1u);
  const model::SystemProblem& shown = shown_systems[0];
  EXPECT_EQ(shown.variables, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(shown.formulas,
            (std::vector<std::string>{"y", "-sin(x)", "x*y-z"}));
  EXPECT_EQ(shown.start[2], real::StoreReal6(0.5L));
  EXPECT_EQ(ReadBytes(files::kSystemFileName),
            "# dglplot system\n"
            "dx/dt = y\n"
            "dy/dt = -sin(x)\n"
            "dz/dt = x*y-z\n"
            "t0 = 0\n"
            "t1 = 20\n"
            "x0 = 1\n"
            "y0 = 0\n"
            "z0 = 0.5\n"
            "e = 1E-9\n");
  Fields expected = kPendulumFields;
  expected.equations.push_back({"z", "x*y-z", "  0.5000"});
  EXPECT_EQ(reopened, expected);
  EXPECT_NE(screen.find("dz/dt ="), std::string::npos) << screen;
}

// A name typed in a line's name field names its variable: its labels,
// the formulas and the file use it.
TEST_F(SystemDialogTest, ANameFieldRenamesItsVariable) {
  TypeInto(FormulaLine(0), "v");
  term.PushKey(tv::kbTab);
  term.PushKey(tv::kbTab);
  term.PushText("v");
  term.PushKey(tv::kbTab);
  term.PushText("-sin(x)-v/5");
  term.PushAlt('B');
  std::string screen;
  Capture(screen);
  term.PushKey(tv::kbEsc);
  Run();

  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].variables, (std::vector<std::string>{"x", "v"}));
  const std::string file = ReadBytes(files::kSystemFileName);
  EXPECT_NE(file.find("\ndv/dt = -sin(x)-v/5\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\nv0 = 0\n"), std::string::npos) << file;
  EXPECT_NE(screen.find("dv/dt ="), std::string::npos) << screen;
  EXPECT_NE(screen.find("v0 ="), std::string::npos) << screen;
}

// "Löschen" removes the line that had the focus last.
TEST_F(SystemDialogTest, LoeschenRemovesTheFocusedLine) {
  WriteBytes(files::kSystemFileName,
             "# dglplot system\ndx/dt = -x\ndy/dt = -y\ndz/dt = -z\n"
             "t0 = 0\nt1 = 5\nx0 = 1\ny0 = 0\nz0 = 2\ne = 1E-9\n");
  TypeInto(NameLine(1), "y");
  term.PushAlt('L');
  Fields after;
  CaptureFields(after, 2);
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();

  ASSERT_EQ(after.equations.size(), 2u);
  EXPECT_EQ(after.equations[0], (EquationTexts{"x", "-x", "  1.0000"}));
  EXPECT_EQ(after.equations[1], (EquationTexts{"z", "-z", "  2.0000"}));
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].variables, (std::vector<std::string>{"x", "z"}));
  EXPECT_EQ(ReadBytes(files::kSystemFileName),
            "# dglplot system\ndx/dt = -x\ndz/dt = -z\nt0 = 0\nt1 = 5\n"
            "x0 = 1\nz0 = 2\ne = 1E-9\n");
}

// Each fault of the equations is one line in an error box; the dialog opens
// again with everything as typed, and nothing is stored or shown.
TEST_F(SystemDialogTest, HostileEquationsAreNamedAndNothingIsLost) {
  struct Row {
    const char* name;
    std::function<void()> type;
    const char* message;
    std::vector<EquationTexts> kept;
  };
  const std::vector<EquationTexts> pendulum = kPendulumFields.equations;
  const Row rows[] = {
      {"a name twice",
       [this] { TypeInto(NameLine(1), "X"); },
       "Gleichung 2: die Variable X steht doppelt",
       {pendulum[0], {"X", "-sin(x)", "  0.0000"}}},
      {"a start value missing",
       [this] {
         TypeInto(StartLine(0), "");
         term.PushKey(tv::kbBack);
       },
       "Gleichung 1: Anfangswert x0 fehlt",
       {{"x", "y", ""}, pendulum[1]}},
      {"an empty line among others",
       [this] {
         term.PushAlt('N');
         term.PushKey(tv::kbTab);
         term.PushText("3");
       },
       "Gleichung 3: dz/dt ohne Formel",
       {pendulum[0], pendulum[1], {"z", "", "3"}}},
      {"no name",
       [this] { TypeInto(NameLine(0), "2"); },
       "Gleichung 1: \"2\" ist kein Name",
       {{"2", "y", "  1.0000"}, pendulum[1]}},
      {"t as a name",
       [this] { TypeInto(NameLine(1), "t"); },
       "Gleichung 2: t ist vergeben (t, pi und Funktionen)",
       {pendulum[0], {"t", "-sin(x)", "  0.0000"}}},
      {"a parameter's name",
       [this] {
         SetSessionParameters(session, {{"k", real::StoreReal6(1.0L)}});
         TypeInto(NameLine(1), "k");
       },
       "Gleichung 2: k ist schon ein Parameter",
       {pendulum[0], {"k", "-sin(x)", "  0.0000"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    session = Session{};
    shown_systems.clear();
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(SystemToCompute(shown));
    };
    row.type();
    term.PushAlt('B');
    std::string box;
    Capture(box);
    term.PushKey(tv::kbEnter);
    Fields kept;
    const int n = static_cast<int>(row.kept.size());
    CaptureFields(kept, n);
    term.PushKey(tv::kbEsc);
    Run();

    EXPECT_NE(box.find(row.message), std::string::npos) << box;
    EXPECT_EQ(box.find("Eingabefehler"), std::string::npos) << box;
    EXPECT_EQ(kept.equations, row.kept);
    EXPECT_TRUE(shown_systems.empty());
    EXPECT_FALSE(fs::exists(files::kSystemFileName));
  }
}

// An eleventh line is refused by "Neu", the last one by "Löschen": a box
// says why and the dialog keeps its lines and what was typed.
TEST_F(SystemDialogTest, NeuAndLoeschenKeepBetweenOneAndTenLines) {
  std::string ten = "# dglplot system\n";
  const char* names[] = {"a", "b", "c", "d", "f", "g", "h", "u", "v", "w"};
  for (const char* name : names) {
    ten += std::string("d") + name + "/dt = -" + name + "\n" + name + "0 = 1\n";
  }
  ten += "t0 = 0\nt1 = 1\ne = 1E-9\n";
  WriteBytes(files::kSystemFileName, ten);
  TypeInto(FormulaLine(0), "-2*a");
  term.PushAlt('N');
  std::string box;
  Capture(box);
  term.PushKey(tv::kbEnter);
  std::string kept;
  term.PushAction([this, &kept] { kept = term.ToString(); });
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_NE(box.find("chstens 10 Gleichungen"), std::string::npos) << box;
  EXPECT_NE(kept.find("-2*a"), std::string::npos) << kept;
  EXPECT_NE(kept.find("dw/dt ="), std::string::npos) << kept;
  EXPECT_EQ(kept.find("dx/dt ="), std::string::npos) << kept;

  WriteBytes(files::kSystemFileName,
             "# dglplot system\ndx/dt = -x\nt0 = 0\nt1 = 1\nx0 = 1\n"
             "e = 1E-9\n");
  session = Session{};
  session.show_system = [this](Session& shown) {
    shown_systems.push_back(SystemToCompute(shown));
  };
  shown_systems.clear();
  term.PushAlt('L');
  Capture(box);
  term.PushKey(tv::kbEnter);
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_NE(box.find("Eine Gleichung bleibt mindestens stehen"),
            std::string::npos)
      << box;
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].variables, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace ui
