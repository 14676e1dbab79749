#pragma once

// Small helpers shared by the readers and writers of files: a descriptor
// that closes itself, writing all bytes, and a system error as FileError.

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace files::detail {

inline FileError SystemError(const std::string& path, int error_number) {
  return FileError{.path = path,
                   .kind = FileErrorKind::System,
                   .error_number = error_number};
}

/// Closes a descriptor on every way out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }
  /// Closes now and reports the error of close() (0 when it succeeded): on
  /// some file systems a failed write shows up only there.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

/// Writes every byte, retrying after signals; returns 0 or the errno.
inline int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

/// The directory part of `path` ("." for a bare name).
inline std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace files::detail
