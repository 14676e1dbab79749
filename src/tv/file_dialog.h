#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tv/window.h"

namespace tv {

// TFileDialog options.
inline constexpr std::uint16_t fdOkButton = 0x0001;
inline constexpr std::uint16_t fdOpenButton = 0x0002;

class TInputLine;
class TFileList;
class TFileInfoPane;

/// The file chooser: a name line with a history list, the names in the
/// current directory that match the wildcard (case-insensitive) plus its
/// subdirectories and "..", an info pane, the Open or OK button and Cancel.
/// Ends with cmOK or cmCancel. Typing a wildcard re-lists, a directory name
/// changes into it, an invalid name is refused with a message.
class TFileDialog : public TDialog {
 public:
  /// `wildcard` ("*.QKR"), `title` and `input_name` ("~N~ame") are CP437.
  /// The dialog starts in the process's current directory.
  TFileDialog(std::string_view wildcard,
              std::string_view dialog_title,
              std::string_view input_name,
              std::uint16_t flags,
              std::uint8_t history_id);
  ~TFileDialog() override;

  /// The chosen file as a full UTF-8 path: a relative name is taken
  /// relative to the dialog's directory, and the wildcard's extension is
  /// added to a name without one.
  std::string GetFileName() const;
  bool Valid(std::uint16_t command) override;

  const std::filesystem::path& directory() const { return directory_; }
  const std::string& wildcard() const { return wildcard_; }
  /// Reads the directory again and shows it.
  void ReadDirectory();
  /// Changes to `dir` (an existing directory), lists it and puts the
  /// wildcard into the name line.
  void SetDirectory(const std::filesystem::path& dir);

  /// The full path for `typed` (CP437) in `directory` with `wildcard`'s
  /// extension added when the name has none.
  static std::filesystem::path ResolveName(
      const std::filesystem::path& directory,
      std::string_view wildcard,
      std::string_view typed);
  /// Case-insensitive match of `name` against `pattern` with * and ?.
  static bool WildcardMatch(std::string_view pattern, std::string_view name);

 private:
  friend class TFileList;
  void ItemFocused(int index);

  std::filesystem::path directory_;
  std::string wildcard_;
  std::uint8_t history_id_;
  TInputLine* name_ = nullptr;
  TFileList* list_ = nullptr;
  TFileInfoPane* info_ = nullptr;
};

}  // namespace tv
