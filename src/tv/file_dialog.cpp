/*
 * Lets the user choose a file by typing a name or picking from a list, and changes directory
 * without closing. Focusing a list entry copies it into the name line, and that line alone decides
 * what happens next: Valid reads it and either lists another directory, reports an error or
 * accepts the name. After acceptance GetFileName builds the full path from the same line. Text
 * shown or typed is CP437, whereas the wildcard and the paths are UTF-8, so each crossing needs a
 * conversion.
 */
#include "tv/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>
#include <vector>

#include "charset/cp437.h"
#include "tv/controls.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/message_box.h"
#include "tv/palette.h"
#include "tv/text.h"

namespace fs = std::filesystem;

namespace tv {
namespace {

constexpr int kMaxNameLength = 79;
constexpr const char* kInvalidName = "Invalid file name.";

struct Entry {
  std::string shown;  // CP437, directories with a trailing '/'
  fs::path path;
  bool directory = false;
};

bool IsWild(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

// Names that differ only in case count as equal, so their order among themselves is not fixed.
bool CaseLess(const Entry& a, const Entry& b) {
  return LowerAscii(a.shown) < LowerAscii(b.shown);
}

// Typed names are CP437; paths are UTF-8.
std::string ToUtf8(std::string_view cp437) {
  return charset::Cp437ToUtf8(cp437);
}

}  // namespace

// The list of files and directories; focusing an entry puts it into the
// name line, Enter on a directory changes into it.
class TFileList : public TListViewer {
 public:
  TFileList(const Rect& bounds, TFileDialog* dialog)
      : TListViewer(bounds, 2), dialog_(dialog) {}
  // Runs parallel to the items shown: an index from the list viewer is used directly here.
  // ReadDirectory must replace both together.
  std::vector<Entry> entries;

 protected:
  void FocusChanged(int index) override { dialog_->ItemFocused(index); }
  // Presses the dialog's default button instead of opening the entry itself, so a choice from the
  // list passes the same checks in Valid as a typed name. This relies on ItemFocused having put
  // the entry into the name line.
  bool ItemSelected(int index) override {
    if (index < 0 || index >= static_cast<int>(entries.size())) {
      return false;
    }
    if (TButton* open = dialog_->DefaultButton()) {
      open->Press();
    }
    return true;
  }

 private:
  // Not owned; the dialog owns this list.
  TFileDialog* dialog_;
};

// Two rows under the list: the directory with the wildcard, and the
// focused entry's name, size and modification time.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const Rect& bounds) : TView(bounds) {}
  void Draw(Canvas& canvas) override {
    const std::uint8_t color = CurrentPalette().info_pane;
    canvas.Fill(GetExtent(), U' ', color);
    const int w = Size().x - 2;
    std::string top = path;
    // Keeps the end of a long path, where the current directory and the wildcard stand. With 45
    // columns a path of 60 characters loses its first 15. Bytes can be counted as columns because
    // the text is CP437.
    if (static_cast<int>(top.size()) > w) {
      top = top.substr(top.size() - static_cast<std::size_t>(w));
    }
    canvas.Text(1, 0, top, color, w);
    canvas.Text(1, 1, detail, color, w);
  }
  std::string path;    // CP437
  std::string detail;  // CP437
};

// The name line must exist before its label and history, which take its pointer, and the list and
// info pane before ReadDirectory, which fills both.
TFileDialog::TFileDialog(std::string_view wildcard,
                         std::string_view dialog_title,
                         std::string_view input_name,
                         std::uint16_t flags,
                         std::uint8_t history_id)
    : TDialog(Rect(0, 0, 49, 20), dialog_title),
      wildcard_(ToUtf8(wildcard)),
      history_id_(history_id) {
  options |= ofCentered;
  // With the error code a failure does not throw; the directory is then empty and nothing can be
  // listed.
  std::error_code ec;
  directory_ = fs::current_path(ec);
  name_ =
      Insert(std::make_unique<TInputLine>(Rect(3, 3, 31, 4), kMaxNameLength));
  Insert(std::make_unique<TLabel>(Rect(2, 2, 3 + CStrLen(input_name), 3),
                                  input_name, name_));
  Insert(std::make_unique<THistory>(Rect(31, 3, 34, 4), name_, history_id));
  list_ = Insert(std::make_unique<TFileList>(Rect(3, 6, 34, 15), this));
  Insert(std::make_unique<TLabel>(Rect(2, 5, 8, 6), "~F~iles", list_));
  // The flag changes only the caption; the button sends cmOK either way.
  const bool ok = (flags & fdOkButton) != 0;
  Insert(std::make_unique<TButton>(Rect(35, 3, 46, 5), ok ? "O~K~" : "~O~pen",
                                   cmOK, bfDefault));
  Insert(std::make_unique<TButton>(Rect(35, 6, 46, 8), "Cancel", cmCancel,
                                   bfNormal));
  info_ = Insert(std::make_unique<TFileInfoPane>(Rect(1, 16, 48, 18)));
  ReadDirectory();
  // Comes after ReadDirectory, so the line shows the wildcard even if filling the list has focused
  // an entry and written its name there.
  name_->SetDataText(Cp437(wildcard_));
  name_->Select();
}

TFileDialog::~TFileDialog() = default;

// Ignores case, and the whole name has to match. For "*.txt" and "a.b.txt" the star first takes
// "a"; the dot fits but "b" is not "t", so the star is extended to "a.b", after which ".txt" fits
// to the end.
bool TFileDialog::WildcardMatch(std::string_view pattern,
                                std::string_view name) {
  // Iterative matcher with backtracking to the last '*'.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  const auto lower = [](char c) {
    return std::tolower(static_cast<unsigned char>(c));
  };
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Mismatch after a star: let the star take one more character and try the rest of the
      // pattern again from there. Going back to the latest star is enough, since whatever came
      // before it has already matched.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which match nothing as well, may remain: "a*" accepts "a",
  // but "a?" does not.
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

void TFileDialog::ReadDirectory() {
  std::vector<Entry> files;
  std::vector<Entry> dirs;
  std::error_code ec;
  // An error ends the loop quietly, and the entries read up to then are still listed.
  for (fs::directory_iterator
           it(directory_, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') {
      continue;
    }
    // Separate from ec, which controls the loop: an entry whose type cannot be read must not end
    // the listing. It counts as a file and is tested against the wildcard.
    std::error_code type_ec;
    if (it->is_directory(type_ec)) {
      dirs.push_back({Cp437(name) + "/", it->path(), true});
    } else if (WildcardMatch(wildcard_, name)) {
      files.push_back({Cp437(name), it->path(), false});
    }
  }
  std::sort(files.begin(), files.end(), CaseLess);
  std::sort(dirs.begin(), dirs.end(), CaseLess);
  // The root directory has no parent to offer. The entry is added after sorting and therefore
  // stays last, behind the files and the other directories.
  if (directory_.has_relative_path()) {
    dirs.push_back({"../", directory_.parent_path(), true});
  }
  files.insert(files.end(), dirs.begin(), dirs.end());
  std::vector<std::string> shown;
  for (const Entry& e : files) {
    shown.push_back(e.shown);
  }
  info_->path = Cp437((directory_ / wildcard_).string());
  // The entries are replaced before the items, so that a focus change reported while the items are
  // set looks up the new entries and not the old ones.
  list_->entries = std::move(files);
  list_->SetItems(std::move(shown));
}

void TFileDialog::ItemFocused(int index) {
  // Nothing is focused, for example in an empty list; the name line keeps its text.
  if (index < 0 || index >= static_cast<int>(list_->entries.size())) {
    info_->detail.clear();
    return;
  }
  const Entry& e = list_->entries[static_cast<std::size_t>(index)];
  std::error_code ec;
  const auto time = fs::last_write_time(e.path, ec);
  // Stays empty when the time cannot be read, and the line is then shown without it.
  char when[32] = "";
  if (!ec) {
    const auto sys = std::chrono::file_clock::to_sys(time);
    const std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
  }
  char line[96];
  if (e.directory) {
    // Names are padded or cut to 16 characters to keep the columns aligned. With 9 for the size,
    // 16 for the time and 3 blanks the line takes 44 of the pane's 45 columns.
    std::snprintf(line, sizeof line, "%-16.16s %9s  %s", e.shown.c_str(),
                  "Directory", when);
    // Enter on a directory entry changes into it, keeping the wildcard.
    name_->SetDataText(e.shown + Cp437(wildcard_));
  } else {
    // A size that cannot be read is shown as 0.
    const auto size = fs::file_size(e.path, ec);
    std::snprintf(line, sizeof line, "%-16.16s %9llu  %s", e.shown.c_str(),
                  ec ? 0ULL : static_cast<unsigned long long>(size), when);
    name_->SetDataText(e.shown);
  }
  info_->detail = line;
  DrawView();
}

// Makes the typed name absolute and adds the wildcard's extension if it has none: "plot" with
// "*.dat" in /home gives /home/plot.dat, while "plot.txt" stays as it is. Wildcards such as "*" or
// "*.*" have no fixed extension to add. Normalising works on the text alone, so ".." is removed
// without looking at the disk.
fs::path TFileDialog::ResolveName(const fs::path& directory,
                                  std::string_view wildcard,
                                  std::string_view typed) {
  fs::path name(ToUtf8(typed));
  fs::path full =
      (name.is_absolute() ? name : directory / name).lexically_normal();
  if (!full.has_extension() && full.has_filename()) {
    const fs::path ext = fs::path(std::string(wildcard)).extension();
    if (!ext.empty() && !IsWild(ext.string())) {
      full += ext;
    }
  }
  return full;
}

std::string TFileDialog::GetFileName() const {
  std::string typed = name_->data();
  // Trailing blanks would become part of the name: "plot " would turn into "plot .dat".
  while (!typed.empty() && typed.back() == ' ') {
    typed.pop_back();
  }
  return ResolveName(directory_, Cp437(wildcard_), typed).string();
}

// The wildcard has to be set before the call, because ReadDirectory filters by it.
void TFileDialog::SetDirectory(const fs::path& dir) {
  directory_ = dir;
  ReadDirectory();
  name_->SetDataText(Cp437(wildcard_));
  name_->Select();
}

// Returning false keeps the dialog open, which is also how a change of directory works. Cancelling
// and closing skip the checks, so a bad name cannot hold the user here.
bool TFileDialog::Valid(std::uint16_t command) {
  if (command == cmCancel || command == cmClose) {
    return true;
  }
  std::string typed = name_->data();
  while (!typed.empty() && typed.back() == ' ') {
    typed.pop_back();
  }
  while (!typed.empty() && typed.front() == ' ') {
    typed.erase(typed.begin());
  }
  if (typed.empty()) {
    return false;
  }
  const fs::path utf8(ToUtf8(typed));
  // Built without the default extension, so that typing "data" finds a directory of that name
  // before "data.dat" is considered.
  const fs::path full =
      (utf8.is_absolute() ? utf8 : directory_ / utf8).lexically_normal();
  std::error_code ec;
  const std::string last = full.filename().string();
  if (IsWild(last)) {
    // A wildcard, perhaps with a directory in front: list anew.
    const fs::path dir = full.parent_path();
    if (fs::is_directory(dir, ec)) {
      wildcard_ = last;
      SetDirectory(dir);
      return false;
    }
  } else if (fs::is_directory(full, ec)) {
    SetDirectory(full);
    return false;
  } else {
    const bool control = std::any_of(typed.begin(), typed.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20;
    });
    const fs::path file = ResolveName(directory_, Cp437(wildcard_), typed);
    // Only the directory has to exist, so the name of a new file is accepted. The last part is
    // empty when the text ends in a slash but names no directory.
    if (!control && !last.empty() && fs::is_directory(file.parent_path(), ec)) {
      // Only accepted names enter the history, without surrounding blanks and as typed, not as the
      // full path.
      HistoryAdd(history_id_, typed);
      return true;
    }
  }
  MessageBox(kInvalidName, mfError | mfOKButton);
  name_->Select();
  return false;
}

}  // namespace tv
