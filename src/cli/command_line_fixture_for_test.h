#pragma once

// The fixture of the command-line tests: each test runs in a fresh working
// directory (QKR.PAR is read from there) and runs the command line in the
// same process, catching what it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "files/temp_dir_for_test.h"
#include "messages/language.h"

namespace cli::testing {

/// What one run of the command line gave.
struct Outcome {
  int exit_code;
  std::string out;
  std::string err;
};

class CommandLineFixture : public ::testing::Test {
 protected:
  CommandLineFixture() : old_dir_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~CommandLineFixture() override { std::filesystem::current_path(old_dir_); }

  /// Runs `dglplot ARGS` in `language` (as main passes it) and returns its
  /// exit code, stdout and stderr.
  static Outcome Run(const std::vector<std::string>& args,
                     messages::Language language = messages::Language::German) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit_code = RunCommandLine(args, out, err, language);
    return {exit_code, out.str(), err.str()};
  }

  files::testing::TempDir dir_;
  std::filesystem::path old_dir_;
};

}  // namespace cli::testing
