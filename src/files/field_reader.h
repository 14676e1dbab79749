#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

/// Splits the bytes of a parameter or plot file into the fields the program
/// writes: text fields (a whole line) and number tokens.
///
/// A line ends at CR, at CR LF (the LF belongs to the line end) or at a lone
/// LF (files edited with Unix tools). The byte 0x1A or the physical end ends
/// the file. The reader keeps a view of `bytes`: they must outlive it.
class FieldReader {
 public:
  /// Longest text field; the rest of a longer line is skipped.
  static constexpr std::size_t kMaxTextLength = 255;
  /// Longest token of a real and of an integer number field.
  static constexpr std::size_t kMaxRealToken = 64;
  static constexpr std::size_t kMaxIntegerToken = 32;

  explicit FieldReader(std::string_view bytes);

  /// Reads the rest of the current line as a text, at most kMaxTextLength
  /// bytes, and moves to the start of the next line. At the end of the file
  /// the text is empty.
  std::string ReadText();

  /// A number token as found in the file.
  struct Token {
    std::string_view text;  ///< at most `max_length` bytes, empty at the end
    int line = 0;           ///< 1-based line the token stands on
    bool too_long = false;  ///< the run of bytes was longer than max_length
  };

  /// Skips every byte up to 0x20 (blanks, tabs, line ends, on any number of
  /// lines), takes the run of bytes above 0x20 that follows as the token,
  /// then skips the rest of the line in which the token ended. The token is
  /// empty only when the end of the file was reached.
  Token ReadToken(std::size_t max_length);

  /// True when only the end of the file is left.
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  /// 1-based line of the next byte to read.
  int Line() const { return line_; }

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipRestOfLine();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace files
