/*
 * Reads whole files up to a size limit and replaces files by way of a temporary one, on plain
 * POSIX descriptors. Writing resolves the target, chooses the permissions, fills a temporary file
 * beside the target and renames it over the target. The helpers pass errno values up as ints, 0
 * meaning success; they become a FileError that names the caller's path, not the resolved or
 * temporary one.
 */
#include "problem/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace problem {

namespace {

FileError SystemError(const std::string& path, int error_number) {
  return FileError{path, 0, SystemErrorText(error_number)};
}

// Closes a descriptor on every way out of a function.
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
  // Closes now and reports the error of close() (0 when it succeeded): on
  // some file systems a failed write shows up only there.
  int Close() {
    int result = ::close(fd_);
    // Reset even when close() fails, so the destructor does not close a number that may by then
    // belong to another file.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or an errno. write() may take fewer bytes than offered, so the rest is offered again:
// of 10000 bytes with 4096 taken, 5904 remain.
int WriteAll(int fd, std::string_view bytes) {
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

// Works on the text alone: "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that is really replaced: the target of a symbolic link, else the
// path itself.
std::string ResolveTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    // A dangling link does not resolve; its own path is then returned, and the rename replaces the
    // link itself.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      std::string target = resolved;
      std::free(resolved);
      return target;
    }
  }
  return path;
}

// umask() can be read only by setting it, so the mask is put back at once; a mask of 022 gives
// 0644.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes `bytes` to the open temporary file and makes them durable.
int FillTemporary(Descriptor& temp, std::string_view bytes, mode_t mode) {
  // mkostemp() creates the file with mode 0600; fchmod() sets the wanted bits without applying the
  // umask.
  if (::fchmod(temp.get(), mode) != 0) {
    return errno;
  }
  if (int error = WriteAll(temp.get(), bytes)) {
    return error;
  }
  if (::fsync(temp.get()) != 0) {
    return errno;
  }
  return temp.Close();
}

}  // namespace

std::optional<FileError> ReadFileBytes(const std::string& path,
                                       std::string& bytes) {
  bytes.clear();
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return SystemError(path, errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    return SystemError(path, errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return SystemError(path, EISDIR);
  }
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(file.get(), buffer, sizeof buffer);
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
    // Counts the bytes really read instead of trusting st_size, so the limit also holds for a file
    // that grows meanwhile. Exactly kMaxFileSize bytes still pass.
    if (bytes.size() + static_cast<std::size_t>(count) > kMaxFileSize) {
      bytes.clear();
      return FileError{path, 0,
                       "Datei zu gro\xE1 (mehr als " +
                           std::to_string(kMaxFileSize / (1024 * 1024)) +
                           " MB)"};
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

std::optional<FileError> WriteFileAtomically(const std::string& path,
                                             std::string_view bytes) {
  if (path.empty()) {
    return SystemError(path, ENOENT);
  }
  const std::string target = ResolveTarget(path);
  mode_t mode = NewFileMode();
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      return SystemError(path, EISDIR);
    }
    // Renaming would replace a write-protected file; refuse as a plain write
    // would.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      return SystemError(path, errno);
    }
    mode = info.st_mode & 07777;
  }

  // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole name is taken.
  std::string base_name = target.substr(target.rfind('/') + 1);
  std::string temp_name =
      DirectoryOf(target) + "/." + base_name + ".tmp-XXXXXX";
  std::vector<char> temp_path(temp_name.begin(), temp_name.end());
  temp_path.push_back('\0');
  Descriptor temp(::mkostemp(temp_path.data(), O_CLOEXEC));
  if (temp.get() < 0) {
    return SystemError(path, errno);
  }
  int error = FillTemporary(temp, bytes, mode);
  // Renamed only after writing, syncing and closing have all succeeded; until then the target
  // keeps its old content.
  if (error == 0 && ::rename(temp_path.data(), target.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(temp_path.data());
    return SystemError(path, error);
  }
  // Make the rename itself durable; a failure here no longer risks the data.
  Descriptor directory(
      ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) {
    ::fsync(directory.get());
  }
  return std::nullopt;
}

}  // namespace problem
