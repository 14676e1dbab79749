// Reading whole files, and whether a file is there, without ever waiting on
// a FIFO or a device the program did not expect.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/descriptor.h"
#include "files/file_io.h"

namespace files {

namespace {

using detail::Descriptor;
using detail::SystemError;

FileError NotPlainFile(const std::string& path) {
  return FileError{.path = path, .kind = FileErrorKind::NotPlainFile};
}

// Whether a file of mode `mode` may be read as `accepted` allows.
bool Accepted(mode_t mode, ReadableFiles accepted) {
  return S_ISREG(mode) ||
         (accepted == ReadableFiles::PlainOrPipe && S_ISFIFO(mode));
}

// Reads `fd` to its end into `bytes`, at most kMaxFileSize bytes.
std::optional<FileError> ReadToEnd(int fd,
                                   const std::string& path,
                                   std::string& bytes) {
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      int error = errno;
      bytes.clear();
      return SystemError(path, error);
    }
    if (count == 0) {
      return std::nullopt;
    }
    if (bytes.size() + static_cast<std::size_t>(count) > kMaxFileSize) {
      bytes.clear();
      return FileError{.path = path,
                       .kind = FileErrorKind::TooLarge,
                       .maximum = static_cast<long long>(kMaxFileSize)};
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

std::optional<FileError> ReadFileBytes(const std::string& path,
                                       std::string& bytes,
                                       ReadableFiles accepted) {
  bytes.clear();
  // Look before opening: opening a FIFO waits for a writer, and opening a
  // device may do things of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return SystemError(path, errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return SystemError(path, EISDIR);
  }
  if (!Accepted(info.st_mode, accepted)) {
    return NotPlainFile(path);
  }
  // The name may have been given to another file since; O_NONBLOCK keeps a
  // FIFO put there from making a plain-only read wait.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  if (accepted == ReadableFiles::PlainOnly) {
    flags |= O_NONBLOCK;
  }
  Descriptor file(::open(path.c_str(), flags));
  if (file.get() < 0) {
    return SystemError(path, errno);
  }
  if (::fstat(file.get(), &info) != 0) {
    return SystemError(path, errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return SystemError(path, EISDIR);
  }
  if (!Accepted(info.st_mode, accepted)) {
    return NotPlainFile(path);
  }
  return ReadToEnd(file.get(), path, bytes);
}

bool FileExists(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  // O_NONBLOCK: a FIFO without a writer opens at once instead of waiting.
  Descriptor file(
      ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) {
    return false;
  }
  // A directory opens on Linux but cannot be read as a file.
  struct stat info {};
  return ::fstat(file.get(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace files
