#pragma once

// Test helpers: a fresh temporary directory per test, and running a piece of
// code without root's right to write anywhere. (With the FileError helpers,
// which the tests of files need too.)

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "files/file_error_for_test.h"

namespace files::testing {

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

}  // namespace files::testing
