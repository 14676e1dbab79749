// The system dialog through the desktop, headless: its fields, its checks
// and messages, the system problem file it reads and writes, and the call
// that shows the picture, driven by a scripted FakeTerminal in a fresh
// working directory.

#include "ui/system_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "files/system_file.h"
#include "files/temp_dir_for_test.h"
#include "tv/fake_terminal.h"
#include "tv/test_app.h"
#include "ui/parameter_dialog.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using files::testing::ReadBytes;
using files::testing::WriteBytes;

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The seven input lines as the screen shows them (the dialog sits at (3,4)
// of the desktop, one row below the menu bar).
struct Fields {
  std::string dx, dy, t_min, t_max, x_start, y_start, accuracy;
  bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* out) {
  *out << "{" << f.dx << "|" << f.dy << "|" << f.t_min << "|" << f.t_max << "|"
       << f.x_start << "|" << f.y_start << "|" << f.accuracy << "}";
}

const Fields kPendulumFields = {"y",           "-sin(x)",  "  0.0000",
                                " 20.0000",    "  1.0000", "  0.0000",
                                "0.0000000010"};

class SystemDialogTest : public ::testing::Test {
 protected:
  SystemDialogTest() : old_cwd_(fs::current_path()) {
    fs::current_path(dir_.path());
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(shown.system);
    };
  }
  ~SystemDialogTest() override { fs::current_path(old_cwd_); }

  void Capture(std::string& screen) {
    term.PushAction([this, &screen] { screen = term.ToString(); });
  }
  void CaptureFields(Fields& fields) {
    term.PushAction([this, &fields] {
      auto at = [this](int x, int y, int width) {
        return TrimRight(term.Text(x, y, width));
      };
      fields = {at(15, 8, 58),  at(15, 9, 58),  at(36, 11, 12), at(61, 11, 12),
                at(36, 13, 12), at(61, 13, 12), at(36, 15, 12)};
    });
  }
  // From "~E~nde": Tab to the dx/dt line, then `line` more lines on, and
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
       {"System", "Differential-Gleichungssystem:", "dx/dt =", "dy/dt =",
        "t-Wertebereich:", "t0 =", "t1 =", "Anfangswerte:", "x0 =", "y0 =",
        "Genauigkeit:", "e =", "Verfahren", "dopri5", "Bild", "Ende"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_TRUE(shown_systems.empty());
  EXPECT_FALSE(fs::exists(files::kSystemFileName)) << "Ende writes nothing";
}

TEST_F(SystemDialogTest, BildRemembersTheTypedSystemAndShowsIt) {
  Fields reopened;
  TypeInto(0, "x-x*y");
  term.PushKey(tv::kbTab);
  term.PushText(" -y+x*y ");
  term.PushKey(tv::kbTab);
  term.PushKey(tv::kbTab);
  term.PushText("30");
  term.PushKey(tv::kbTab);
  term.PushText("2");
  term.PushKey(tv::kbTab);
  term.PushText("1");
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
  EXPECT_EQ(session.system.dy, "-y+x*y");
  EXPECT_EQ(reopened, (Fields{"x-x*y", "-y+x*y", "  0.0000", " 30.0000",
                              "  2.0000", "  1.0000", "0.0000000010"}));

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
  // The definitions' line is the last in Tab order (line 8 from dx/dt,
  // after the method's).
  TypeInto(8, "a := 2*a");
  term.PushAlt('B');
  std::string box;
  Capture(box);
  term.PushKey(tv::kbEnter);
  std::string typed_again;
  term.PushAction(
      [this, &typed_again] { typed_again = TrimRight(term.Text(22, 17, 51)); });
  // The typed text is shown again: type over it.
  TypeInto(8, "v := y*y; w2 := v+x^3");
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
  comma.x_start = "  0.0000";
  Fields equal_times = kPendulumFields;
  equal_times.t_max = "  0.0000";
  Fields zero_accuracy = kPendulumFields;
  zero_accuracy.accuracy = "0.0000000000";
  Fields negative_accuracy = kPendulumFields;
  negative_accuracy.accuracy = "-0.100000000";
  const Row rows[] = {
      {"a comma in x0", 4, "1,5", comma},
      {"t1 equal to t0", 3, "0", equal_times},
      {"e = 0", 6, "0", zero_accuracy},
      {"e below 0", 6, "-0.1", negative_accuracy},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    session = Session{};
    session.show_system = [this](Session& shown) {
      shown_systems.push_back(shown.system);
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

// The method line (the eighth) names the engine's method: a known name in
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
    TypeInto(7, row.typed);
    term.PushAlt('B');
    term.PushAction([&] { reopened = TrimRight(term.Text(61, 15, 12)); });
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
  TypeInto(7, "rk45");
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
  TypeInto(1, "x+");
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
  EXPECT_EQ(stored.dy, "x+");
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
  TypeInto(1, "-k*sin(x)");
  term.PushAlt('B');
  term.PushKey(tv::kbEsc);
  Run();

  const model::Parameters k2{{"k", real::StoreReal6(2.0L)}};
  ASSERT_EQ(shown_systems.size(), 1u);
  EXPECT_EQ(shown_systems[0].dy, "-k*sin(x)");
  EXPECT_EQ(shown_systems[0].parameters, k2);
  EXPECT_EQ(session.problem.parameters, k2);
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
  EXPECT_EQ(session.problem.parameters,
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

}  // namespace
}  // namespace ui
