// Files that are not plain files, as targets and as sources: device nodes,
// FIFOs, pipes and links made in a scratch folder (never the machine's
// /dev). A target of any kind keeps its kind, a write error is reported, and
// a read that must not wait does not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "files/file_io.h"
#include "files/parameter_file.h"
#include "files/temp_dir_for_test.h"
#include "model/problem.h"

namespace files {
namespace {

using namespace std::chrono_literals;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr auto kShortWait = 100ms;

// Character devices the kernel knows by number: (1, 3) is a null device,
// (1, 7) a full one.
const dev_t kNullDevice = makedev(1, 3);
const dev_t kFullDevice = makedev(1, 7);

// Makes a character device node `path`; false where the system does not
// let us (no root, or a container without the right).
bool MakeDevice(const std::string& path, dev_t device) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, device) == 0;
}

mode_t KindOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & S_IFMT;
}

int EntryCount(const std::string& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(directory)) {
    ++count;
  }
  return count;
}

// Reads the FIFO `path` to its end in the background.
std::future<std::string> ReadInBackground(const std::string& path) {
  return std::async(std::launch::async, [path] { return ReadBytes(path); });
}

TEST(NonPlainTargetTest, DevicesAreWrittenNotReplaced) {
  TempDir dir;
  const std::string null_node = dir.Path("null");
  const std::string full_node = dir.Path("full");
  if (!MakeDevice(null_node, kNullDevice) ||
      !MakeDevice(full_node, kFullDevice)) {
    GTEST_SKIP() << "mknod is not allowed here";
  }
  EXPECT_EQ(WriteFileAtomically(null_node, "picture"), std::nullopt);
  EXPECT_EQ(KindOf(null_node), S_IFCHR) << "the device is still a device";

  auto full = WriteFileAtomically(full_node, "picture");
  ASSERT_TRUE(full.has_value()) << "a full device is an error, not success";
  EXPECT_EQ(*full, (FileError{.path = full_node,
                              .kind = FileErrorKind::System,
                              .error_number = ENOSPC}));
  EXPECT_EQ(KindOf(full_node), S_IFCHR);

  // Through a link, as /dev/stdout is one: the link and the device stay.
  std::filesystem::create_symlink(null_node, dir.Path("link"));
  EXPECT_EQ(WriteFileAtomically(dir.Path("link"), "picture"), std::nullopt);
  EXPECT_EQ(KindOf(dir.Path("link")), S_IFLNK);
  EXPECT_EQ(KindOf(null_node), S_IFCHR);
  EXPECT_EQ(EntryCount(dir.path()), 3) << "no temporary file beside them";
}

TEST(NonPlainTargetTest, FifoGetsTheBytesOrNoReaderError) {
  TempDir dir;
  const std::string fifo = dir.Path("data.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

  std::future<std::string> reader = ReadInBackground(fifo);
  EXPECT_EQ(WriteFileAtomically(fifo, "x,y\n1,2\n"), std::nullopt);
  EXPECT_EQ(reader.get(), "x,y\n1,2\n");
  EXPECT_EQ(KindOf(fifo), S_IFIFO);

  const auto start = std::chrono::steady_clock::now();
  auto no_reader = WriteFileAtomically(fifo, "x,y\n", kShortWait);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  ASSERT_TRUE(no_reader.has_value());
  EXPECT_EQ(no_reader->kind, FileErrorKind::NoReader);
  EXPECT_EQ(no_reader->maximum, kShortWait.count());
  EXPECT_EQ(KindOf(fifo), S_IFIFO);
  EXPECT_EQ(EntryCount(dir.path()), 1);
}

TEST(NonPlainTargetTest, PipeBehindADescriptorPathIsStreamed) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string writer = "/proc/self/fd/" + std::to_string(ends[1]);
  if (!std::filesystem::exists(writer)) {
    GTEST_SKIP() << "no /proc";
  }
  EXPECT_EQ(WriteFileAtomically(writer, "png bytes"), std::nullopt);
  ::close(ends[1]);
  char buffer[32] = {};
  EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 9);
  EXPECT_STREQ(buffer, "png bytes");

  // The reader has gone: EPIPE, and the process lives on (no SIGPIPE).
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  auto closed = WriteFileAtomically("/proc/self/fd/" + std::to_string(ends[1]),
                                    "png bytes");
  ::close(ends[1]);
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->error_number, EPIPE);
}

TEST(NonPlainTargetTest, LinkToAMissingFileStaysALink) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("pictures"));
  std::filesystem::create_symlink("pictures/new.png", dir.Path("latest.png"));
  ASSERT_EQ(WriteFileAtomically(dir.Path("latest.png"), "png"), std::nullopt);
  EXPECT_EQ(KindOf(dir.Path("latest.png")), S_IFLNK);
  EXPECT_EQ(ReadBytes(dir.Path("pictures/new.png")), "png");
}

TEST(NonPlainTargetTest, AFailingStreamLeavesEveryPlainFileAsItWas) {
  TempDir dir;
  const std::string full_node = dir.Path("full");
  if (!MakeDevice(full_node, kFullDevice)) {
    GTEST_SKIP() << "mknod is not allowed here";
  }
  WriteBytes(dir.Path("old.png"), "old");
  auto error = WriteFilesAtomically({{dir.Path("old.png"), "new"},
                                     {full_node, "data"},
                                     {dir.Path("fresh.csv"), "x"}});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error_number, ENOSPC);
  EXPECT_EQ(ReadBytes(dir.Path("old.png")), "old");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("fresh.csv")));
  EXPECT_EQ(EntryCount(dir.path()), 2) << "no temporary file is left";
}

TEST(NonPlainSourceTest, PlainOnlyReadsRefuseWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir.Path("QKR.PAR");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string bytes;
  auto error = ReadFileBytes(fifo, bytes);  // no writer: must not block
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error,
            (FileError{.path = fifo, .kind = FileErrorKind::NotPlainFile}));
  EXPECT_TRUE(FileExists(fifo)) << "there, so that reading it reports it";

  // The program's own parameter file: an error naming it, and the defaults.
  model::Problem problem{"junk", {}, {}, {}, {}};
  auto load = LoadParameters(problem, fifo);
  ASSERT_TRUE(load.has_value());
  EXPECT_EQ(load->kind, FileErrorKind::NotPlainFile);
  model::Problem defaults;
  model::SetDefaults(defaults);
  EXPECT_EQ(problem.formula, defaults.formula);

  if (MakeDevice(dir.Path("null"), kNullDevice)) {
    for (ReadableFiles accepted :
         {ReadableFiles::PlainOnly, ReadableFiles::PlainOrPipe}) {
      auto device = ReadFileBytes(dir.Path("null"), bytes, accepted);
      ASSERT_TRUE(device.has_value());
      EXPECT_EQ(device->kind, FileErrorKind::NotPlainFile);
    }
  }
}

TEST(NonPlainSourceTest, NamedPipesAndFifosAreReadAsStreams) {
  TempDir dir;
  const std::string fifo = dir.Path("bild.QKR");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  auto writer = std::async(std::launch::async,
                           [&] { WriteBytes(fifo, "formula\r\n1 2 3"); });
  std::string bytes;
  EXPECT_EQ(ReadFileBytes(fifo, bytes, ReadableFiles::PlainOrPipe),
            std::nullopt);
  writer.get();
  EXPECT_EQ(bytes, "formula\r\n1 2 3");

  // As the shell's <(cat bild.QKR) gives it: a pipe behind /dev/fd/N.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "abc", 3), 3);
  ::close(ends[1]);
  EXPECT_EQ(ReadFileBytes("/proc/self/fd/" + std::to_string(ends[0]), bytes,
                          ReadableFiles::PlainOrPipe),
            std::nullopt);
  ::close(ends[0]);
  EXPECT_EQ(bytes, "abc");
}

}  // namespace
}  // namespace files
