// Devices, FIFOs and pipes on the command line: `-o /dev/null` and its
// kind (on a node of our own), a full device, a pipe as output and input,
// and a FIFO where QKR.PAR belongs.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_line_fixture_for_test.h"
#include "files/temp_dir_for_test.h"

namespace cli {
namespace {

using files::testing::ReadBytes;
using testing::Outcome;

// A complete single equation without any output option; the tests append where the results go.
const std::vector<std::string> kSolve = {"solve", "-f",     "x*y-y/2", "--xmin",
                                         "-1",    "--xmax", "3",       "--y0",
                                         "0.5",   "-e",     "1e-6"};

class NonPlainFilesTest : public testing::CommandLineFixture {
 protected:
  static Outcome Solve(const std::vector<std::string>& options) {
    std::vector<std::string> args = kSolve;
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }
  // lstat does not follow links, so the answer is about the entry itself. A regular file or a link
  // put in the device's place gives false.
  static bool IsCharacterDevice(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
  }
};

TEST_F(NonPlainFilesTest, DevicesKeepTheirKindAndAFullOneFails) {
  // On Linux, character device 1,3 is the null device and 1,7 the full one, whose writes fail with
  // "no space left". Creating nodes needs a privilege that many environments withhold, hence the
  // skip instead of a failure.
  if (::mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod("full", S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "mknod is not allowed here";
  }
  // Three kinds of output go to one device, and afterwards the node must still be a device, not a
  // regular file that replaced it.
  const Outcome to_null =
      Solve({"-o", "null", "--png", "null", "--csv", "null"});
  EXPECT_EQ(to_null.exit_code, kExitOk) << to_null.err;
  EXPECT_TRUE(IsCharacterDevice("null"));

  // a.png comes first on the command line, yet it must not exist after the failure. So the order
  // of the options must not decide what gets written.
  const Outcome to_full = Solve({"--png", "a.png", "--svg", "full"});
  EXPECT_EQ(to_full.exit_code, kExitCantCreate);
  EXPECT_EQ(to_full.err, "full: Kein Platz mehr auf dem Datenträger\n");
  EXPECT_TRUE(IsCharacterDevice("full"));
  EXPECT_FALSE(std::filesystem::exists("a.png"))
      << "a failing stream leaves the plain files unwritten";
}

TEST_F(NonPlainFilesTest, PicturesGoThroughAPipeBothWays) {
  ASSERT_EQ(Solve({"-o", "bild.QKR"}).exit_code, kExitOk);
  const std::string plot = ReadBytes("bild.QKR");

  // render <(cat bild.QKR) --png /dev/stdout, with our own pipes.
  int input[2];
  int output[2];
  ASSERT_EQ(::pipe(input), 0);
  ASSERT_EQ(::pipe(output), 0);
  // Nobody reads this pipe yet, so the write returns only because the plot fits into the pipe's
  // buffer. Closing the write end afterwards lets the command see the end of its input.
  ASSERT_EQ(::write(input[1], plot.data(), plot.size()),
            static_cast<ssize_t>(plot.size()));
  ::close(input[1]);
  // Paths under /proc/self/fd let the command open our pipe ends by name, as a shell's process
  // substitution does.
  const std::string from = "/proc/self/fd/" + std::to_string(input[0]);
  const std::string to = "/proc/self/fd/" + std::to_string(output[1]);
  // The pipe must be drained while the command runs: a picture larger than the pipe's buffer would
  // otherwise block its write for good.
  std::future<std::string> svg = std::async(std::launch::async, [&] {
    std::string bytes;
    char buffer[4096];
    // read gives 0 only when no write end is open any more. The test must therefore close
    // output[1] before svg.get(), or both would wait forever.
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  });
  const Outcome render = Run({"render", from, "--svg", to});
  ::close(input[0]);
  ::close(output[1]);
  EXPECT_EQ(render.exit_code, kExitOk) << render.err;
  const std::string text = svg.get();
  ::close(output[0]);
  // The start and the end together show that the picture arrived from its first to its last byte.
  EXPECT_TRUE(text.starts_with("<?xml")) << text.substr(0, 40);
  EXPECT_TRUE(text.ends_with("</svg>\n")) << "the whole picture";
}

TEST_F(NonPlainFilesTest, AFifoAsQkrParIsADamagedFileNotAWait) {
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo("QKR.PAR", 0644), 0);
  // Uses Run directly and gives no equation, so the problem has to come from QKR.PAR.
  const Outcome outcome = Run({"solve", "--png", "a.png"});
  EXPECT_EQ(outcome.exit_code, kExitNoInput);
  EXPECT_EQ(outcome.err,
            "QKR.PAR: keine normale Datei (ein Gerät, eine FIFO oder ein "
            "Socket)\n");
}

}  // namespace
}  // namespace cli
