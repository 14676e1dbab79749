#pragma once

// Test helpers: a fresh temporary directory per test, and running a piece of
// code without root's right to write anywhere.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "problem/file_error.h"

namespace problem {

inline const char* KindName(FileErrorKind kind) {
  switch (kind) {
    case FileErrorKind::System:
      return "System";
    case FileErrorKind::TooLarge:
      return "TooLarge";
    case FileErrorKind::EndsEarly:
      return "EndsEarly";
    case FileErrorKind::NumberTooLong:
      return "NumberTooLong";
    case FileErrorKind::NotANumber:
      return "NotANumber";
    case FileErrorKind::NumberOutOfRange:
      return "NumberOutOfRange";
    case FileErrorKind::NotAnInteger:
      return "NotAnInteger";
    case FileErrorKind::Negative:
      return "Negative";
    case FileErrorKind::TooBig:
      return "TooBig";
    case FileErrorKind::TickSpacingOutOfRange:
      return "TickSpacingOutOfRange";
    case FileErrorKind::TooFewLabels:
      return "TooFewLabels";
    case FileErrorKind::PictureEncodingFailed:
      return "PictureEncodingFailed";
  }
  return "?";
}

// Shows a FileError in test failures: its kind and every detail, in no
// language.
inline void PrintTo(const FileError& error, std::ostream* out) {
  *out << error.path << ":" << error.line << " " << KindName(error.kind)
       << " errno=" << error.error_number << " field=\"" << error.field << "\"";
  if (error.point) {
    *out << " point=" << *error.point;
  }
  *out << " found=\"" << error.found << "\" value=" << error.value
       << " minimum=" << error.minimum << " maximum=" << error.maximum
       << " ticks=" << error.ticks << " labels=" << error.labels;
}

}  // namespace problem

namespace problem::testing {

/// A new empty directory under the system's temporary directory, removed
/// with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir() {
    std::string name =
        (std::filesystem::temp_directory_path() / "dglplot-test-XXXXXX")
            .string();
    path_ = ::mkdtemp(name.data());
    ::chmod(path_.c_str(), 0755);  // also usable by the unprivileged user
  }
  ~TempDir() {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `body` as an unprivileged user when the test runs as root, so that
/// file permissions apply (root may write into read-only directories).
template <typename Body>
void RunUnprivileged(Body&& body) {
  bool root = ::geteuid() == 0;
  if (root && ::seteuid(65534) != 0) {
    std::abort();
  }
  body();
  if (root && ::seteuid(0) != 0) {
    std::abort();
  }
}

}  // namespace problem::testing
