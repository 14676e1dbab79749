#include "tv/file_dialog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tv/fake_terminal.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/test_app.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

TEST(FileDialogNamesTest, WildcardsMatchWithoutRegardToCase) {
  struct Row {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The pattern has to cover the whole name: *.QKR rejects a.qkr.bak because text is left over,
  // and a*b*c rejects aXXbYY because nothing remains for the final c.
  const Row rows[] = {
      {"*.QKR", "a.qkr", true},      {"*.QKR", "B.QKR", true},
      {"*.QKR", "a.qkr.bak", false}, {"*.QKR", "qkr", false},
      {"?.txt", "a.txt", true},      {"?.txt", "ab.txt", false},
      {"*", "anything", true},       {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.pattern) + " " + row.name);
    EXPECT_EQ(TFileDialog::WildcardMatch(row.pattern, row.name), row.match);
  }
}

TEST(FileDialogNamesTest, ResolvesToAFullPathWithTheWildcardsExtension) {
  struct Row {
    const char* typed;
    const char* expected;
  };
  // An absolute name replaces the directory, "." and ".." are folded away, and ./a.b.c already has
  // the extension .c, so no .QKR is added.
  const Row rows[] = {
      {"plot", "/data/plots/plot.QKR"},
      {"plot.txt", "/data/plots/plot.txt"},
      {"sub/plot", "/data/plots/sub/plot.QKR"},
      {"../plot", "/data/plot.QKR"},
      {"/tmp/x", "/tmp/x.QKR"},
      {"./a.b.c", "/data/plots/a.b.c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(
        TFileDialog::ResolveName("/data/plots", "*.QKR", row.typed).string(),
        row.expected);
  }
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tv_file_dialog_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    for (const char* name : {"a.qkr", "B.QKR", "c.txt", ".hidden.qkr"}) {
      std::ofstream(dir / name) << "12345";
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::unique_ptr<TFileDialog> Make() {
    auto d = std::make_unique<TFileDialog>("*.QKR", "Datei speichern", "~N~ame",
                                           fdOkButton, 4);
    d->SetDirectory(dir);
    return d;
  }
  const TListViewer* List(TFileDialog& d) {
    for (TView* v : d.children()) {
      if (auto* list = dynamic_cast<TListViewer*>(v)) {
        return list;
      }
    }
    return nullptr;
  }
  const TInputLine* Name(TFileDialog& d) {
    // Relies on the name line being the dialog's first child; with another order the cast gives
    // null.
    return dynamic_cast<TInputLine*>(d.children().front());
  }

  fs::path dir;
  // Declared before app, which is built from it and so has to be destroyed first.
  FakeTerminal term{80, 25};
  testing::TestApp app{term};
};

TEST_F(FileDialogTest, ListsMatchesThenDirectoriesAndShowsTheInfoPane) {
  auto d = Make();
  EXPECT_EQ(List(*d)->items(),
            (std::vector<std::string>{"a.qkr", "B.QKR", "sub/", "../"}));
  EXPECT_EQ(Name(*d)->data(), "*.QKR");
  term.PushKey(kbTab);  // to the file list
  term.PushKey(kbDown);
  term.PushAction([&] {
    EXPECT_EQ(Name(*d)->data(), "B.QKR");
    const std::string screen = term.ToString();
    EXPECT_NE(screen.find(" Datei speichern "), std::string::npos);
    EXPECT_NE(screen.find("B.QKR                    5  "), std::string::npos)
        << screen;
  });
  term.PushKey(kbEsc);
  EXPECT_EQ(app.desktop()->ExecView(*d), cmCancel);
}

TEST_F(FileDialogTest, TypedWildcardRelistsAndDirectoryNameChangesIntoIt) {
  auto d = Make();
  term.PushText("*.txt");
  term.PushKey(kbEnter);
  term.PushAction([&] {
    EXPECT_EQ(List(*d)->items(),
              (std::vector<std::string>{"c.txt", "sub/", "../"}));
  });
  term.PushText("sub");
  term.PushKey(kbEnter);
  term.PushAction([&] {
    EXPECT_EQ(d->directory(), dir / "sub");
    EXPECT_EQ(List(*d)->items(), (std::vector<std::string>{"../"}));
  });
  // The wildcard typed earlier still applies after the directory change, so plot ends up as
  // plot.txt in sub.
  term.PushText("plot");
  term.PushKey(kbEnter);
  ASSERT_EQ(app.desktop()->ExecView(*d), cmOK);
  EXPECT_EQ(d->GetFileName(), (dir / "sub" / "plot.txt").string());
}

TEST_F(FileDialogTest, InvalidNameIsRefusedWithAMessage) {
  auto d = Make();
  // SetUp creates no directory called nowhere, which makes this name invalid.
  term.PushText("nowhere/plot");
  term.PushKey(kbEnter);
  term.PushAction([&] {
    EXPECT_NE(term.ToString().find("Invalid file name."), std::string::npos);
  });
  term.PushKey(kbEnter);  // closes the message; the dialog stays
  term.PushAction([&] {
    EXPECT_EQ(term.ToString().find("Invalid file name."), std::string::npos);
  });
  term.PushKey(kbEsc);
  EXPECT_EQ(app.desktop()->ExecView(*d), cmCancel);
}

TEST_F(FileDialogTest, HistoryIsSharedBetweenDialogsOfTheSameNumber) {
  {
    auto d = Make();
    term.PushText("first");
    term.PushKey(kbEnter);
    ASSERT_EQ(app.desktop()->ExecView(*d), cmOK);
  }
  auto d = Make();
  term.PushKey(kbDown);   // opens the history list of the name line
  term.PushKey(kbEnter);  // takes its first entry
  term.PushAction([&] { EXPECT_EQ(Name(*d)->data(), "first"); });
  term.PushKey(kbEnter);
  ASSERT_EQ(app.desktop()->ExecView(*d), cmOK);
  EXPECT_EQ(d->GetFileName(), (dir / "first.QKR").string());
  // The name was accepted twice, once typed and once from the list, yet is stored once, as typed
  // and not as a full path.
  EXPECT_EQ(HistoryItems(4), (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace tv
