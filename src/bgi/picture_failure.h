#pragma once

#include <cstdint>
#include <string>

namespace bgi {

/// Why an output could not show a picture, or why a showing ended other
/// than by the user. It names the case and carries the system's own
/// details; the words the user reads are made from it by the caller.
struct PictureFailure {
  enum class Kind : std::uint8_t {
    /// The window went away other than by the user's closing it (destroyed
    /// from outside, X connection lost): the picture has ended, the program
    /// goes on.
    WindowClosed,
    /// The window system gave no window: `detail` is its own report.
    WindowRefused,
    /// The terminal took no more bytes.
    TerminalNotWritable,
    /// A picture file could not be written: `detail` is its path,
    /// `error_number` the errno.
    FileNotWritten,
    /// The picture could not be encoded: `detail` is the file's path.
    EncodingFailed,
  };
  Kind kind = Kind::WindowClosed;
  std::string detail;
  int error_number = 0;
  friend bool operator==(const PictureFailure&,
                         const PictureFailure&) = default;
};

}  // namespace bgi
