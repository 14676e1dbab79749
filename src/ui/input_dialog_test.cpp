// The input flow through the desktop, headless: the input dialog, its messages,
// the picture, the save question and the plot-file dialogs, driven by a
// scripted FakeTerminal in a fresh working directory.

#include "ui/input_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/temp_dir_for_test.h"
#include "real/conversion.h"
#include "tv/fake_terminal.h"
#include "tv/test_app.h"
#include "ui/plot_dialogs.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using files::testing::ReadBytes;
using files::testing::WriteBytes;

// For a text of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased and an empty field compares equal to "".
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Counts the pictures shown; the desktop stays as it is meanwhile.
class CountingOutput : public bgi::PictureOutput {
 public:
  // The count lives outside the output because the session's factory makes a new output on every
  // call; the counter must outlive them.
  explicit CountingOutput(int& shows) : shows_(shows) {}
  std::optional<bgi::PictureFailure> Show(const bgi::Framebuffer&) override {
    ++shows_;
    // An empty result reports no failure.
    return std::nullopt;
  }

 private:
  int& shows_;
};

// The five input lines of the dialog as the screen shows them (the dialog
// sits at (3,4) of the desktop, one row below the menu bar).
struct Fields {
  // The order matters: CaptureFields and the expected rows fill this struct by position.
  std::string formula, x_min, x_max, y_start, accuracy;
};

// A test first queues its whole script of keys and captures, then calls Run, which blocks in the
// dialogs while they consume the script. Captures are queued like keys, so their place in the
// script decides which screen they see. The session starts without a parameter file unless the
// test writes one into the temporary directory.
class InputDialogFlowTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so dir_ exists and the old directory is
  // remembered before the body changes into the new one.
  InputDialogFlowTest() : old_cwd_(fs::current_path()) {
    fs::current_path(dir_.path());
    session.picture_outputs = [this](std::string_view) {
      return std::make_unique<CountingOutput>(pictures);
    };
  }
  // Runs before dir_ is destroyed, so the process has already left the temporary directory by
  // then.
  ~InputDialogFlowTest() override { fs::current_path(old_cwd_); }

  // Keeps the whole screen when the script reaches this point.
  void Capture(std::string& screen) {
    // `screen` is held by reference and filled during Run; it must live until then and is not to
    // be read earlier.
    term.PushAction([this, &screen] { screen = term.ToString(); });
  }
  void CaptureFields(Fields& fields) {
    term.PushAction([this, &fields] {
      // The places follow from the layout in MakeInputDialog: the formula line starts at (11,3) in
      // the dialog, so its text is at column 3 + 11 + 1 = 15, one in from the line's edge, and row
      // 4 + 3 + 1 = 8. Its width of 60 leaves 58 for the text, and the number lines' 14 leave 12.
      fields = {
          TrimRight(term.Text(15, 8, 58)), TrimRight(term.Text(36, 10, 12)),
          TrimRight(term.Text(61, 10, 12)), TrimRight(term.Text(36, 12, 12)),
          TrimRight(term.Text(36, 14, 12))};
    });
  }
  // From "~E~nde": Tab to the formula line, then `tabs` more lines on, and
  // type `text` over the selected old text.
  void TypeInto(int line, std::string_view text) {
    for (int i = 0; i <= line; ++i) {
      term.PushKey(tv::kbTab);
    }
    term.PushText(text);
  }
  // Works from whichever field has the focus, so a test need not tab to the button.
  void Bild() { term.PushAlt('B'); }
  // Where `text` first appears on the screen, or (-1, -1).
  tv::Point Find(std::string_view text) const {
    // The width is the number of bytes, which equals the number of screen cells for ASCII texts.
    const int width = static_cast<int>(text.size());
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x + width <= 80; ++x) {
        if (term.Text(x, y, width) == text) {
          return {x, y};
        }
      }
    }
    return {-1, -1};
  }

  // RunInputDialog returns only after Esc or "~E~nde", so a script has to end with one of them.
  // The check afterwards catches keys left over because a box the script counted on did not
  // appear.
  void Run() {
    RunInputDialog(session);
    EXPECT_TRUE(term.ScriptDone());
  }

  files::testing::TempDir dir_;
  fs::path old_cwd_;
  // Declared before app, which uses it, and therefore destroyed after it.
  tv::FakeTerminal term{80, 25};
  tv::testing::TestApp app{term};
  Session session;
  int pictures = 0;
};

// Formula, x_min, x_max, y_start and accuracy, one per line. y_start is exp(sin(-8)) in full
// precision, not the 0.3718 of the field, so a comparison with this text also shows whether the
// fields were read back.
constexpr char kDefaultParameters[] =
    "cos(x)*y\r\n"
    "-8.00000000000000E+0000\r\n"
    " 0.00000000000000E+0000\r\n"
    " 3.71815228150808E-0001\r\n"
    " 1.00000000000050E-0009\r\n";

TEST_F(InputDialogFlowTest, FirstUseShowsTheDefaultsAndEnterEndsLikeEnde) {
  Fields fields;
  CaptureFields(fields);
  term.PushKey(tv::kbEnter);
  Run();

  EXPECT_EQ(fields.formula, "cos(x)*y");
  EXPECT_EQ(fields.x_min, " -8.0000");
  EXPECT_EQ(fields.x_max, "  0.0000");
  EXPECT_EQ(fields.y_start, "  0.3718");
  EXPECT_EQ(fields.accuracy, "0.0000000010");
  EXPECT_EQ(pictures, 0);
  // The field showed 0.3718, but ending the dialog skips ReadBack, so the file gets the value with
  // all its digits.
  EXPECT_EQ(ReadBytes(files::kParameterFileName), kDefaultParameters);
}

TEST_F(InputDialogFlowTest, BildComputesWithTheShownTextsThenAsksToSave) {
  std::string question;
  Fields again;
  Bild();
  Capture(question);
  // "No" returns cmNo, which is not cmCancel, so the loop shows the input dialog once more and a
  // further Esc is needed to end it.
  term.PushKey(tv::kbEnter);  // "~N~ein" has the focus
  CaptureFields(again);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_EQ(pictures, 1);
  EXPECT_NE(question.find("Speichern ?"), std::string::npos) << question;
  EXPECT_NE(question.find("Daten speichern ?"), std::string::npos);
  EXPECT_EQ(again.y_start, "  0.3718");
  // The field text was converted back: 0.3718, not exp(sin(-8)).
  real::Real6 shown{};
  real::ConvStatus status;
  real::StrToReal("0.3718", shown, status);
  EXPECT_EQ(session.problem.y_start, shown);
  EXPECT_EQ(session.plot->point_last > 100, true);
  EXPECT_TRUE(fs::exists(files::kParameterFileName));
}

TEST_F(InputDialogFlowTest,
       BadNumbersShowTheInputErrorAndReopenWithTheValuesRead) {
  struct Row {
    const char* name;
    int line;
    const char* typed;
    Fields expected;
  };
  // A text that does not convert becomes 0 and is shown as such on reopening. In the second row
  // the typed 0 converts, but 0 < 0 is false, so the same message appears. In the third row the
  // bad accuracy leaves x_min at -8.
  const Row rows[] = {
      {"a comma in x_min",
       1,
       "1,5",
       {"cos(x)*y", "  0.0000", "  0.0000", "  0.3718", "0.0000000010"}},
      {"x_min equal to x_max",
       1,
       "0",
       {"cos(x)*y", "  0.0000", "  0.0000", "  0.3718", "0.0000000010"}},
      {"a comma in e",
       4,
       "1,5",
       {"cos(x)*y", " -8.0000", "  0.0000", "  0.3718", "0.0000000000"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The previous pass wrote its failed values to the file at its end; without removing it this
    // row would start from those instead of the defaults.
    fs::remove(files::kParameterFileName);
    std::string message;
    Fields reopened;
    TypeInto(row.line, row.typed);
    Bild();
    Capture(message);
    // Closes the message box; the dialog behind it is then built anew from the session's problem.
    term.PushKey(tv::kbEnter);
    CaptureFields(reopened);
    term.PushKey(tv::kbEsc);
    Run();

    EXPECT_NE(message.find("Error"), std::string::npos) << message;
    EXPECT_NE(message.find("Eingabefehler:"), std::string::npos);
    EXPECT_NE(message.find("alle Werte Zahlen ?"), std::string::npos);
    EXPECT_NE(message.find("x_min < x_max ?"), std::string::npos);
    EXPECT_EQ(reopened.formula, row.expected.formula);
    EXPECT_EQ(reopened.x_min, row.expected.x_min);
    EXPECT_EQ(reopened.x_max, row.expected.x_max);
    EXPECT_EQ(reopened.accuracy, row.expected.accuracy);
    EXPECT_EQ(pictures, 0);
  }
}

TEST_F(InputDialogFlowTest, SyntaxErrorShowsOnlyTheCompilerBoxWithTheCaret) {
  std::string box;
  tv::Point formula_at{-1, -1};
  tv::Point caret_at{-1, -1};
  Fields reopened;
  TypeInto(0, "x+");
  Bild();
  Capture(box);
  term.PushAction([&] {
    // The search includes the blank before the text, so formula_at.x is the column of that blank:
    // x stands at +1, the plus sign at +2, and the place after the end, where an operand is
    // missing, at +3.
    formula_at = Find(" x+ ");
    caret_at = Find("^");
  });
  term.PushKey(tv::kbEnter);
  CaptureFields(reopened);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("Error"), std::string::npos) << box;
  EXPECT_NE(box.find("Konstante, Variable oder Funktion erwartet"),
            std::string::npos)
      << box;
  EXPECT_EQ(box.find("Eingabefehler"), std::string::npos);
  // The box covers rows 7 to 17 of the screen (6 to 16 of the desktop); the
  // caret stands under the end of the text, position 3.
  EXPECT_GE(formula_at.y, 7);
  EXPECT_LE(formula_at.y, 17);
  EXPECT_EQ(caret_at.y, formula_at.y + 1);
  EXPECT_EQ(caret_at.x, formula_at.x + 3);
  // The formula is stored before it is compiled, so the typed text returns for correction.
  EXPECT_EQ(reopened.formula, "x+");
  EXPECT_EQ(pictures, 0);
}

TEST_F(InputDialogFlowTest, RunFaultShowsTheFaultMessageAndNoPicture) {
  std::string box;
  // With the range 0 to 1 the computation starts at x = 0, where 1/x divides by zero. The focus
  // stays on the formula line after typing, so one Tab each leads on to x_min and x_max.
  TypeInto(0, "1/x");
  term.PushKey(tv::kbTab);
  term.PushText("0");
  term.PushKey(tv::kbTab);
  term.PushText("1");
  Bild();
  Capture(box);
  term.PushKey(tv::kbEnter);
  // A fault makes Compute return cmOK, so the input dialog is open again and this Esc ends it.
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("Division durch 0"), std::string::npos) << box;
  EXPECT_NE(box.find("x =    0.000"), std::string::npos);
  EXPECT_EQ(pictures, 0);
}

// A long computation shows its progress box; Esc there goes back to the
// dialog with the typed values, no picture, and the last picture untouched.
TEST_F(InputDialogFlowTest, EscInTheProgressBoxCancelsBackToTheDialog) {
  // A copy, not a reference, since a finished computation would overwrite the session's plot in
  // place.
  const model::PlotData before = *session.plot;
  std::string during;
  Fields fields;
  TypeInto(0, "cos(x)*y+sin(x)*sin(x)*cos(y)*exp(sin(x))");
  term.PushKey(tv::kbTab);
  term.PushText("-80");
  term.PushKey(tv::kbTab);
  term.PushKey(tv::kbTab);
  // Three Tabs pass x_max and y_start and reach the accuracy. ReadBack accepts 0 there, as it
  // checks just the conversion and the order of the x values; with it and the range of 80 the run
  // lasts long enough for the box to show.
  term.PushKey(tv::kbTab);
  term.PushText("0");
  Bild();
  Capture(during);
  // Goes to the progress box, not to the input dialog, which therefore needs its own Alt+E below.
  term.PushKey(tv::kbEsc);
  CaptureFields(fields);
  term.PushAlt('E');
  Run();

  EXPECT_NE(during.find("Berechnung l\u00e4uft ... "), std::string::npos)
      << during;
  EXPECT_EQ(pictures, 0);
  EXPECT_EQ(fields.formula, "cos(x)*y+sin(x)*sin(x)*cos(y)*exp(sin(x))");
  EXPECT_EQ(fields.x_min, "-80.0000");
  EXPECT_EQ(fields.accuracy, "0.0000000000");
  // Compute returns on a cancelled run before it copies the new plot into the session.
  EXPECT_EQ(session.plot->point_last, before.point_last);
  EXPECT_EQ(session.plot->points, before.points);
  EXPECT_EQ(session.plot->axis_geometry, before.axis_geometry);
  EXPECT_EQ(session.plot->x_labels, before.x_labels);
}

TEST_F(InputDialogFlowTest,
       EscInTheSaveQuestionEndsTheLoopAndWritesTheParameters) {
  Bild();
  // One Esc is enough: Compute passes on the question's cmCancel, and the loop ends without
  // showing the input dialog again.
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_EQ(pictures, 1);
  // y(x_min) is now the value of the field text 0.3718.
  EXPECT_EQ(ReadBytes(files::kParameterFileName),
            "cos(x)*y\r\n"
            "-8.00000000000000E+0000\r\n"
            " 0.00000000000000E+0000\r\n"
            " 3.71799999999894E-0001\r\n"
            " 1.00000000000050E-0009\r\n");
  // The directory was empty at the start, so a plot file written in spite of Esc would turn up
  // here.
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename(), files::kParameterFileName);
  }
}

TEST_F(InputDialogFlowTest, EndeAfterAnEditLosesTheEdit) {
  TypeInto(0, "sin(x)");
  // For cmCancel the condition in RunInputDialog stops before ReadBack, so the typed formula never
  // reaches the problem that is saved.
  term.PushAlt('E');
  Run();
  EXPECT_EQ(ReadBytes(files::kParameterFileName), kDefaultParameters);
}

// An unreadable parameter file is named with its line; the dialog then
// starts from the defaults, and the file is replaced at the end.
TEST_F(InputDialogFlowTest, BadParameterFileIsShownAndTheDefaultsAreUsed) {
  WriteBytes(files::kParameterFileName, "x*y\r\n1,5\r\n2\r\n3\r\n4\r\n");
  std::string box;
  Fields fields;
  Capture(box);
  // Closes the error box, which comes before the dialog is first shown.
  term.PushKey(tv::kbEnter);
  CaptureFields(fields);
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(box.find("QKR.PAR"), std::string::npos) << box;
  EXPECT_NE(box.find("Zeile 2:"), std::string::npos) << box;
  EXPECT_EQ(fields.formula, "cos(x)*y");
  EXPECT_EQ(fields.x_min, " -8.0000");
  EXPECT_EQ(ReadBytes(files::kParameterFileName), kDefaultParameters);
}

// 1E-11 would read 0.0000000000 with the field's ten decimals and come back as 0 on the next
// "~B~ild"; the exponent form keeps the value.
TEST_F(InputDialogFlowTest, ValuesBeyondTheFixedPointFieldShowInExponentForm) {
  WriteBytes(files::kParameterFileName,
             "cos(x)*y\r\n-8\r\n1E37\r\n0.5\r\n1E-11\r\n");
  Fields fields;
  CaptureFields(fields);
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_EQ(fields.x_max, "    1E37");
  EXPECT_EQ(fields.accuracy, "      1E-11");
}

TEST_F(InputDialogFlowTest, TinyAccuracyIsKeptAcrossPasses) {
  WriteBytes(files::kParameterFileName,
             "cos(x)*y\r\n-8\r\n0\r\n0.5\r\n1E-11\r\n");
  Bild();
  term.PushKey(tv::kbEnter);  // "~N~ein"
  term.PushKey(tv::kbEsc);
  Run();
  EXPECT_EQ(pictures, 1);
  // The value has gone from the file to the field text and back. The tolerance is a millionth of
  // it, which allows for rounding but not for a value lost to 0.
  EXPECT_NEAR(static_cast<double>(real::LoadReal6(session.problem.accuracy)),
              1E-11, 1E-17);
}

TEST_F(InputDialogFlowTest, FailedParameterWriteIsShownAndNothingElseHappens) {
  fs::create_directory(files::kParameterFileName);  // no file can replace it
  std::string box;
  // Presses "~E~nde"; the write follows the loop, so the box captured next is about saving. The
  // second Enter closes it.
  term.PushKey(tv::kbEnter);
  Capture(box);
  term.PushKey(tv::kbEnter);
  Run();
  EXPECT_NE(box.find("Error"), std::string::npos) << box;
  EXPECT_NE(box.find("QKR.PAR"), std::string::npos) << box;
  EXPECT_TRUE(fs::is_directory(files::kParameterFileName));
}

// ---------------------------------------------------------------- plot files

TEST_F(InputDialogFlowTest, SavedPictureLoadsAgainAsTheSamePicture) {
  std::string file_dialog;
  Bild();
  // Answers the save question with yes, which opens the file dialog. The extension is left out of
  // the typed name, and the file is found as BILD.QKR.
  term.PushAlt('J');
  Capture(file_dialog);
  term.PushText("BILD");
  term.PushKey(tv::kbEnter);
  // After saving, Compute returns cmYes, so the input dialog is shown again and has to be ended.
  term.PushKey(tv::kbEsc);
  Run();

  EXPECT_NE(file_dialog.find("Datei speichern"), std::string::npos)
      << file_dialog;
  const std::string saved = ReadBytes("BILD.QKR");
  EXPECT_EQ(saved, files::PlotFileText("cos(x)*y", *session.plot));
  EXPECT_EQ(session.plot_file_name, (fs::current_path() / "BILD.QKR").string());

  // A fresh session, so that an equal plot can only come from the file.
  Session loaded;
  // The copied factory still counts in this fixture, hence the total of 2 below.
  loaded.picture_outputs = session.picture_outputs;
  std::string open_dialog;
  Capture(open_dialog);
  term.PushText("BILD");
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);  // the file dialog opens again after the picture
  LoadPlot(loaded);

  EXPECT_TRUE(term.ScriptDone());
  // The literal is split because a hex escape takes in all hex digits that follow, and the f of
  // "ffnen" is one.
  EXPECT_NE(open_dialog.find("Datei \xC3\xB6"
                             "ffnen"),
            std::string::npos)
      << open_dialog;
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(loaded.problem.formula, "cos(x)*y");
  EXPECT_EQ(files::PlotFileText(loaded.problem.formula, *loaded.plot), saved);
}

// The desktop and the command line compute through one service: the same
// problem gives the same plot file, byte for byte.
TEST_F(InputDialogFlowTest, SavedPlotFileEqualsTheCommandLinesOutput) {
  model::Problem problem{"x*y-sin(y)", {}, {}, {}, {}};
  real::ConvStatus status;
  real::StrToReal("-1.0000", problem.x_min, status);
  real::StrToReal("3.0000", problem.x_max, status);
  real::StrToReal("0.5000", problem.y_start, status);
  real::StrToReal("0.0000010000", problem.accuracy, status);
  ASSERT_FALSE(files::SaveParameters(problem, files::kParameterFileName));
  Bild();
  term.PushAlt('J');
  term.PushText("BILD");
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);
  Run();

  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCommandLine(
                {"solve", "-f", "x*y-sin(y)", "--xmin", "-1.0000", "--xmax",
                 "3.0000", "--y0", "0.5000", "-e", "0.0000010000"},
                out, err, messages::Language::German),
            0)
      << err.str();
  EXPECT_EQ(ReadBytes("BILD.QKR"), out.str());
}

// Anything at the chosen name is asked about, also what cannot be opened
// for reading (a dangling link here; a file without read permission alike).
TEST_F(InputDialogFlowTest, OverwritingAsksFirst) {
  struct Row {
    const char* name;
    bool dangling_link;  // else a plain file holding "alt"
    std::uint16_t answer;
    bool replaced;
  };
  const Row rows[] = {
      {"OK replaces the file", false, tv::kbEnter, true},
      {"Esc keeps it", false, tv::kbEsc, false},
      {"a dangling link is asked about too", true, tv::kbEsc, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes a link itself, not its target, so every row can set up the name afresh.
    fs::remove("BILD.QKR");
    if (row.dangling_link) {
      // Nothing creates the target, so opening the link for reading fails although the name is
      // taken.
      fs::create_symlink("NIRGENDS.QKR", "BILD.QKR");
    } else {
      WriteBytes("BILD.QKR", "alt");
    }
    std::string question;
    Bild();
    term.PushAlt('J');
    term.PushText("BILD");
    term.PushKey(tv::kbEnter);
    Capture(question);
    term.PushKey(row.answer);
    term.PushKey(tv::kbEsc);  // back in the input dialog: Ende
    Run();

    EXPECT_NE(question.find("Datei existiert!"), std::string::npos) << question;
    // Split for the same reason as above: the b and e of "berschreiben" would count as hex digits.
    EXPECT_NE(question.find("\xC3\x9C"
                            "berschreiben?"),
              std::string::npos);
    // A replaced link is no longer a link, and a replaced file no longer holds "alt"; for a kept
    // one the left side is false, which matches `replaced`.
    EXPECT_EQ(row.dangling_link ? !fs::is_symlink("BILD.QKR")
                                : ReadBytes("BILD.QKR") != "alt",
              row.replaced);
  }
}

TEST_F(InputDialogFlowTest, LoadingMissingOrBadFilesShowsWhyAndAsksAgain) {
  WriteBytes("KAPUTT.QKR", "x\r\n19\r\nzwei\r\n");
  std::string missing;
  std::string bad;
  term.PushText("FEHLT");
  term.PushKey(tv::kbEnter);
  Capture(missing);
  // Closes the error box; the file dialog then opens again, ready for the next name, until Esc
  // leaves it.
  term.PushKey(tv::kbEnter);
  term.PushText("KAPUTT");
  term.PushKey(tv::kbEnter);
  Capture(bad);
  term.PushKey(tv::kbEnter);
  term.PushKey(tv::kbEsc);
  // Both snapshots get the same formula argument, so the comparison at the end depends on the plot
  // alone.
  const std::string before = files::PlotFileText("", *session.plot);
  LoadPlot(session);

  EXPECT_TRUE(term.ScriptDone());
  EXPECT_NE(missing.find("Datei nicht gefunden"), std::string::npos) << missing;
  EXPECT_NE(bad.find("KAPUTT.QKR"), std::string::npos) << bad;
  EXPECT_NE(bad.find("Zeile 3: XAxisRow"), std::string::npos) << bad;
  EXPECT_EQ(pictures, 0);
  EXPECT_EQ(files::PlotFileText("", *session.plot), before);
}

}  // namespace
}  // namespace ui
