#pragma once

// Writing to an existing file that is not a plain file: a device, a FIFO,
// a pipe reached through /dev/stdout or /dev/fd/N. Such a file cannot be
// replaced without destroying it, so it is opened and written directly.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace files::detail {

/// Opens `path` for writing and writes all of `bytes` to it. A FIFO waits
/// up to `reader_wait` for a reader (then NoReader); a reader that goes away
/// is the system error EPIPE, not a signal that ends the program. Every
/// error of open, write and close is returned.
std::optional<FileError> WriteStream(const std::string& path,
                                     std::string_view bytes,
                                     std::chrono::milliseconds reader_wait);

}  // namespace files::detail
