#include "files/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/descriptor.h"
#include "files/stream_target.h"

namespace files {

namespace {

using detail::Descriptor;
using detail::DirectoryOf;
using detail::SystemError;
using detail::WriteAll;

// Symbolic links followed before the file at the end is taken as the one to
// replace, as many as the system itself follows.
constexpr int kMaxLinks = 40;

// The file that is really replaced: the end of a chain of symbolic links
// (whether that file exists yet or not), else the path itself. Replacing
// that keeps every link a link.
std::string ResolveTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      return path;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
      return path;
    }
    link.resize(static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
  }
  return path;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes `bytes` to the open temporary file and makes them durable.
int FillTemporary(Descriptor& temp, std::string_view bytes, mode_t mode) {
  if (::fchmod(temp.get(), mode) != 0) {
    return errno;
  }
  if (int error = WriteAll(temp.get(), bytes)) {
    return error;
  }
  if (::fsync(temp.get()) != 0) {
    return errno;
  }
  return 0;
}

// Gives the complete unnamed file `temp` the first free name
// `prefix`<pid>-<n> and stores it in `temp_path`; returns 0 or an errno.
int LinkUnnamed(const Descriptor& temp,
                const std::string& prefix,
                std::string& temp_path) {
  const std::string proc_path = "/proc/self/fd/" + std::to_string(temp.get());
  const std::string stem = prefix + std::to_string(::getpid()) + "-";
  for (int n = 0; n < 1000; ++n) {
    temp_path = stem + std::to_string(n);
    int result = ::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD,
                          temp_path.c_str(), AT_SYMLINK_FOLLOW);
    if (result != 0 && errno == ENOENT) {
      // No /proc: linking the descriptor itself needs privileges but works
      // for root.
      result =
          ::linkat(temp.get(), "", AT_FDCWD, temp_path.c_str(), AT_EMPTY_PATH);
    }
    if (result == 0) {
      return 0;
    }
    if (errno != EEXIST) {
      int error = errno;
      temp_path.clear();
      return error;
    }
  }
  temp_path.clear();
  return EEXIST;
}

// A writer killed between naming its complete temporary file and the
// rename leaves `prefix`<pid>-<n> behind. Removes those whose process is
// gone, so the next save of the same file cleans up after it.
void RemoveStaleTemporaries(const std::string& directory,
                            const std::string& name_prefix) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(name_prefix)) {
      continue;
    }
    const std::string suffix = name.substr(name_prefix.size());
    const std::size_t dash = suffix.find('-');
    if (dash == 0 || dash == std::string::npos ||
        suffix.find_first_not_of("0123456789-") != std::string::npos) {
      continue;
    }
    const long pid = std::strtol(suffix.substr(0, dash).c_str(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() &&
        ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlink(entry.path().c_str());
    }
  }
}

// Writes `bytes` into a new file in `directory` that gets the name
// `temp_path` (starting with `prefix`) only once it is complete and synced.
// An unnamed file (O_TMPFILE) is used where the file system has them, so a
// process killed while writing leaves nothing behind; elsewhere the file is
// named from the start. On error `temp_path` names what is left to remove,
// or is empty.
int WriteTemporary(const std::string& directory,
                   const std::string& prefix,
                   std::string_view bytes,
                   mode_t mode,
                   std::string& temp_path) {
  temp_path.clear();
  Descriptor unnamed(
      ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (unnamed.get() >= 0) {
    int error = FillTemporary(unnamed, bytes, mode);
    if (error == 0) {
      error = LinkUnnamed(unnamed, prefix, temp_path);
    }
    int close_error = unnamed.Close();
    return error != 0 ? error : close_error;
  }
  std::string pattern = prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Descriptor named(::mkostemp(name.data(), O_CLOEXEC));
  if (named.get() < 0) {
    return errno;
  }
  temp_path = name.data();
  int error = FillTemporary(named, bytes, mode);
  int close_error = named.Close();
  return error != 0 ? error : close_error;
}

// The start of the temporary names of `base_name`: ".NAME.tmp-", the name
// cut so that the whole temporary name (the process number, a counter or
// mkostemp's six letters after it) stays within NAME_MAX; a name of 255
// bytes is a name the file system takes.
std::string TemporaryPrefix(const std::string& base_name) {
  constexpr std::size_t kRoomForSuffix = 32;
  constexpr std::size_t kMaxBase = NAME_MAX - kRoomForSuffix;
  return "." + base_name.substr(0, kMaxBase) + ".tmp-";
}

// A file written completely under a temporary name beside the file it is
// to replace.
struct StagedFile {
  std::string path;  // as given, for messages
  std::string target;
  std::string temp_path;
};

// Writes `bytes` to a temporary file beside `path` (or its link's target).
std::optional<FileError> StageFile(const std::string& path,
                                   std::string_view bytes,
                                   StagedFile& staged) {
  if (path.empty()) {
    return SystemError(path, ENOENT);
  }
  staged.path = path;
  staged.target = ResolveTarget(path);
  mode_t mode = NewFileMode();
  struct stat info {};
  if (::stat(staged.target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      return SystemError(path, EISDIR);
    }
    // Renaming would replace a write-protected file; refuse as a plain write
    // would.
    if (::faccessat(AT_FDCWD, staged.target.c_str(), W_OK, AT_EACCESS) != 0) {
      return SystemError(path, errno);
    }
    mode = info.st_mode & 07777;
  }

  const std::string base_name =
      staged.target.substr(staged.target.rfind('/') + 1);
  const std::string directory_name = DirectoryOf(staged.target);
  const std::string prefix = TemporaryPrefix(base_name);
  RemoveStaleTemporaries(directory_name, prefix);
  int error = WriteTemporary(directory_name, directory_name + "/" + prefix,
                             bytes, mode, staged.temp_path);
  if (error != 0) {
    if (!staged.temp_path.empty()) {
      ::unlink(staged.temp_path.c_str());
      staged.temp_path.clear();
    }
    return SystemError(path, error);
  }
  return std::nullopt;
}

// Renames the staged file over its target.
std::optional<FileError> CommitFile(StagedFile& staged) {
  if (::rename(staged.temp_path.c_str(), staged.target.c_str()) != 0) {
    return SystemError(staged.path, errno);
  }
  staged.temp_path.clear();
  // Make the rename itself durable; a failure here no longer risks the data.
  Descriptor directory(::open(DirectoryOf(staged.target).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) {
    ::fsync(directory.get());
  }
  return std::nullopt;
}

void RemoveStaged(std::vector<StagedFile>& staged) {
  for (StagedFile& file : staged) {
    if (!file.temp_path.empty()) {
      ::unlink(file.temp_path.c_str());
      file.temp_path.clear();
    }
  }
}

// True when `path` is an existing file that is not a plain file nor a
// directory (a device, a FIFO, a socket, a pipe behind /dev/fd/N), reached
// through any links: it is written directly, since renaming over it would
// put a plain file in its place.
bool IsStreamTarget(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 &&
         !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<FileError> WriteFileAtomically(
    const std::string& path,
    std::string_view bytes,
    std::chrono::milliseconds fifo_reader_wait) {
  return WriteFilesAtomically({{path, std::string(bytes)}}, fifo_reader_wait);
}

std::optional<FileError> WriteFilesAtomically(
    const std::vector<std::pair<std::string, std::string>>& files,
    std::chrono::milliseconds fifo_reader_wait) {
  std::vector<StagedFile> staged;
  std::vector<const std::pair<std::string, std::string>*> streams;
  for (const auto& file : files) {
    if (IsStreamTarget(file.first)) {
      streams.push_back(&file);
      continue;
    }
    if (auto error =
            StageFile(file.first, file.second, staged.emplace_back())) {
      RemoveStaged(staged);
      return error;
    }
  }
  // Streams go after every plain file is complete and before any is renamed
  // into place, so that a failing stream leaves the plain files as they were.
  for (const auto* stream : streams) {
    if (auto error = detail::WriteStream(stream->first, stream->second,
                                         fifo_reader_wait)) {
      RemoveStaged(staged);
      return error;
    }
  }
  for (StagedFile& file : staged) {
    if (auto error = CommitFile(file)) {
      RemoveStaged(staged);
      return error;
    }
  }
  return std::nullopt;
}

}  // namespace files
