#include "files/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <filesystem>

#include "files/temp_dir_for_test.h"

namespace files {
namespace {

using testing::ReadBytes;
using testing::RunUnprivileged;
using testing::TempDir;
using testing::WriteBytes;

// Names starting with a dot are counted too, so a leftover ".NAME.tmp-..." raises the result. The
// iterator skips "." and ".." and does not descend, so a subdirectory counts as one.
int FileCount(const std::string& directory) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(directory)) {
    ++count;
  }
  return count;
}

// The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky. stat
// follows links; if it fails, the zeroed struct gives mode 0, which matches no expected value
// here.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(WriteFileAtomicallyTest, CreatesAndReplacesFiles) {
  TempDir dir;
  std::string path = dir.Path("a.qkr");
  ASSERT_EQ(WriteFileAtomically(path, "first\r\n"), std::nullopt);
  EXPECT_EQ(ReadBytes(path), "first\r\n");
  // The umask can only be read by setting it, so it is set to 0 and restored at once. With a umask
  // of 022 the expected mode is 0666 & ~022 = 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);

  ::chmod(path.c_str(), 0640);
  // Under a umask of 022 a new file would get 0644, so finding 0640 afterwards shows that the mode
  // was taken from the replaced file.
  ASSERT_EQ(WriteFileAtomically(path, "second"), std::nullopt);
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(ModeOf(path), 0640u) << "a replaced file keeps its permissions";
  EXPECT_EQ(FileCount(dir.path()), 1) << "no temporary file is left";
}

TEST(WriteFileAtomicallyTest, RelativeNameWritesIntoTheWorkingDirectory) {
  TempDir dir;
  std::string old_dir = std::filesystem::current_path();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // The result is kept and checked only after changing back, so a failed write cannot leave later
  // tests in the scratch directory.
  auto error = WriteFileAtomically("QKR.PAR", "x");
  ASSERT_EQ(::chdir(old_dir.c_str()), 0);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(ReadBytes(dir.Path("QKR.PAR")), "x");
}

TEST(WriteFileAtomicallyTest, ReplacesTheTargetOfASymbolicLink) {
  TempDir dir;
  WriteBytes(dir.Path("real.qkr"), "old");
  // The link text is relative and must be resolved against the link's own directory, not the
  // working directory.
  std::filesystem::create_symlink("real.qkr", dir.Path("link.qkr"));
  ASSERT_EQ(WriteFileAtomically(dir.Path("link.qkr"), "new"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.qkr")));
  EXPECT_EQ(ReadBytes(dir.Path("real.qkr")), "new");
}

TEST(WriteFileAtomicallyTest, FailureLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string sub = dir.Path("sub");
  std::filesystem::create_directory(sub);
  std::string path = sub + "/keep.qkr";
  WriteBytes(path, "precious");
  WriteBytes(dir.Path("locked.qkr"), "locked");
  ::chmod(dir.Path("locked.qkr").c_str(), 0444);
  ::chmod(sub.c_str(), 0555);

  std::optional<FileError> read_only_dir;
  std::optional<FileError> locked_file;
  // Root ignores permission bits, so the 0555 directory and the 0444 file cause errors only when
  // the writes run without privileges.
  RunUnprivileged([&] {
    read_only_dir = WriteFileAtomically(path, "lost?");
    locked_file = WriteFileAtomically(dir.Path("locked.qkr"), "lost?");
  });
  ::chmod(sub.c_str(), 0755);

  ASSERT_TRUE(read_only_dir.has_value());
  EXPECT_EQ(read_only_dir->path, path);
  EXPECT_EQ(read_only_dir->kind, FileErrorKind::System);
  EXPECT_EQ(read_only_dir->error_number, EACCES);
  EXPECT_EQ(ReadBytes(path), "precious");
  EXPECT_EQ(FileCount(sub), 1);
  // A rename needs write permission on the directory alone, so it is the writer's explicit access
  // check that protects a read-only file.
  ASSERT_TRUE(locked_file.has_value());
  EXPECT_EQ(ReadBytes(dir.Path("locked.qkr")), "locked");
  // The two entries are "sub" and "locked.qkr".
  EXPECT_EQ(FileCount(dir.path()), 2);
}

TEST(WriteFilesAtomicallyTest, AllOrNone) {
  TempDir dir;
  WriteBytes(dir.Path("a.csv"), "old a");
  WriteBytes(dir.Path("b.svg"), "old b");
  // The second file's folder is missing: neither file changes, and no
  // temporary file stays behind.
  std::optional<FileError> error =
      WriteFilesAtomically({{dir.Path("a.csv"), "new a"},
                            {dir.Path("kein/b.svg"), "new b"},
                            {dir.Path("b.svg"), "new b"}});
  ASSERT_TRUE(error.has_value());
  // By the time this entry fails, a.csv already has a complete temporary file, which has to be
  // removed again; the third entry is never reached.
  EXPECT_EQ(error->path, dir.Path("kein/b.svg"));
  EXPECT_EQ(ReadBytes(dir.Path("a.csv")), "old a");
  EXPECT_EQ(ReadBytes(dir.Path("b.svg")), "old b");
  EXPECT_EQ(FileCount(dir.path()), 2);

  // Both b.svg entries are staged under separate temporary names and renamed in order, so the
  // second lands on top. Staging the second also runs the stale-file cleanup, which must spare
  // names carrying the process's own pid.
  EXPECT_EQ(WriteFilesAtomically({{dir.Path("a.csv"), "new a"},
                                  {dir.Path("b.svg"), "first"},
                                  {dir.Path("b.svg"), "second"}}),
            std::nullopt);
  EXPECT_EQ(ReadBytes(dir.Path("a.csv")), "new a");
  EXPECT_EQ(ReadBytes(dir.Path("b.svg")), "second");
  EXPECT_EQ(FileCount(dir.path()), 2);
}

TEST(WriteFileAtomicallyTest, RefusesDirectoriesAndMissingFolders) {
  TempDir dir;
  auto onto_directory = WriteFileAtomically(dir.path(), "x");
  ASSERT_TRUE(onto_directory.has_value());
  EXPECT_EQ(*onto_directory, (FileError{.path = dir.path(),
                                        .kind = FileErrorKind::System,
                                        .error_number = EISDIR}));
  // Looking up the target also fails here, but that just means a new file; the ENOENT comes from
  // creating the temporary file in the missing folder.
  auto missing_folder = WriteFileAtomically(dir.Path("no/such.qkr"), "x");
  ASSERT_TRUE(missing_folder.has_value());
  EXPECT_EQ(*missing_folder, (FileError{.path = dir.Path("no/such.qkr"),
                                        .kind = FileErrorKind::System,
                                        .error_number = ENOENT}));
}

// Writes with a file-size limit of `limit` bytes and no core dump, then
// ends the (death-test) process normally.
void WriteUnderSizeLimit(const std::string& path,
                         const std::string& bytes,
                         rlim_t limit) {
  rlimit no_core{0, 0};
  // Setting the limit cannot be undone for the test program, so this must run only inside
  // EXPECT_EXIT, which executes it in a child process.
  rlimit size_limit{limit, limit};
  ::setrlimit(RLIMIT_CORE, &no_core);
  ::setrlimit(RLIMIT_FSIZE, &size_limit);
  WriteFileAtomically(path, bytes);
  // Reached only if the write did not kill the process; exit code 0 then fails the KilledBySignal
  // check.
  std::_Exit(0);
}

// The file-size limit kills a writer with SIGXFSZ in the middle of its
// write(): the state a crash or kill -9 during a save leaves behind.
TEST(WriteFileAtomicallyTest, WriterKilledMidWriteLeavesOldFileAndNoStray) {
  TempDir dir;
  std::string path = dir.Path("QKR.PAR");
  WriteBytes(path, "old");
  // 65536 bytes against a limit of 4096, so the write cannot finish before the signal.
  std::string big(64 * 1024, 'x');
  EXPECT_EXIT(WriteUnderSizeLimit(path, big, 4096),
              ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(ReadBytes(path), "old");
  // Probes for the same feature the writer tries first. Only the count below depends on it; the
  // old contents must survive either way.
  int unnamed = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (unnamed < 0) {
    GTEST_SKIP() << "no O_TMPFILE on this file system: a killed writer "
                    "leaves its named temporary file";
  }
  ::close(unnamed);
  EXPECT_EQ(FileCount(dir.path()), 1) << "no temporary file is left";
}

TEST(WriteFileAtomicallyTest, NextSaveRemovesWhatAKilledWriterLeft) {
  // A writer killed between naming its temporary file and the rename leaves
  // ".NAME.tmp-<pid>-<n>"; the next save removes it once that process is
  // gone, and touches nothing else.
  TempDir dir;
  // Yields a pid that no longer exists. The waitpid matters: until it is reaped, the dead child
  // still answers kill(pid, 0) as existing.
  pid_t gone = ::fork();
  if (gone == 0) {
    ::_exit(0);
  }
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".a.qkr.tmp-" + std::to_string(gone) + "-0";
  // The parent is a running process other than this one, so its file is spared by the kill check
  // and not by the comparison with the own pid.
  const std::string alive = ".a.qkr.tmp-" + std::to_string(::getppid()) + "-0";
  // The last two names must survive for other reasons: one belongs to another target, b.qkr, and
  // the other has "x" where <pid>-<n> is expected.
  for (const std::string& name : {stale, alive, std::string(".b.qkr.tmp-1-0"),
                                  std::string(".a.qkr.tmp-x")}) {
    WriteBytes(dir.Path(name), "left");
  }
  ASSERT_EQ(WriteFileAtomically(dir.Path("a.qkr"), "new"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir.Path(stale)));
  EXPECT_TRUE(std::filesystem::exists(dir.Path(alive)));
  EXPECT_TRUE(std::filesystem::exists(dir.Path(".b.qkr.tmp-1-0")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path(".a.qkr.tmp-x")));
  EXPECT_EQ(FileCount(dir.path()), 4);
}

// Every name the file system takes can be written: the temporary name
// beside it (".NAME.tmp-<pid>-<n>") is cut to fit, and a second save of the
// same long name finds it again.
TEST(WriteFileAtomicallyTest, NamesUpToTheLongestAreWritten) {
  TempDir dir;
  for (const std::size_t length : {200u, 240u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'b');
    ASSERT_EQ(WriteFileAtomically(dir.Path(name), "first"), std::nullopt);
    ASSERT_EQ(WriteFileAtomically(dir.Path(name), "second"), std::nullopt);
    EXPECT_EQ(ReadBytes(dir.Path(name)), "second");
  }
  EXPECT_EQ(FileCount(dir.path()), 3) << "no temporary file is left";
}

TEST(ReadFileBytesTest, ReadsExactBytesAndReportsErrors) {
  TempDir dir;
  // The length is given because the bytes include a NUL, at which a plain C string would end.
  std::string bytes("a\0b\r\n\x1A\xFF", 7);
  WriteBytes(dir.Path("f"), bytes);
  std::string read;
  EXPECT_EQ(ReadFileBytes(dir.Path("f"), read), std::nullopt);
  EXPECT_EQ(read, bytes);

  auto missing = ReadFileBytes(dir.Path("missing"), read);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, (FileError{.path = dir.Path("missing"),
                                 .kind = FileErrorKind::System,
                                 .error_number = ENOENT}));
  // The buffer still held the seven bytes of the previous read, so this shows that a failed read
  // clears it.
  EXPECT_TRUE(read.empty());
  auto directory = ReadFileBytes(dir.path(), read);
  ASSERT_TRUE(directory.has_value());
  EXPECT_EQ(directory->error_number, EISDIR);

  // One byte beyond the limit (a sparse file) is refused, and nothing kept.
  std::filesystem::resize_file(dir.Path("f"), kMaxFileSize + 1);
  auto too_large = ReadFileBytes(dir.Path("f"), read);
  ASSERT_TRUE(too_large.has_value());
  EXPECT_EQ(*too_large,
            (FileError{.path = dir.Path("f"),
                       .kind = FileErrorKind::TooLarge,
                       .maximum = static_cast<long long>(kMaxFileSize)}));
  EXPECT_TRUE(read.empty());
  // The limit is inclusive: 16777216 bytes are accepted, one more is not.
  std::filesystem::resize_file(dir.Path("f"), kMaxFileSize);
  EXPECT_EQ(ReadFileBytes(dir.Path("f"), read), std::nullopt);
  EXPECT_EQ(read.size(), kMaxFileSize);
}

TEST(FileExistsTest, OnlyForReadableFiles) {
  TempDir dir;
  const std::string file = dir.Path("QKR.PAR");
  WriteBytes(file, "cos(x)*y\n");

  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.Path("missing.par")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(dir.path()));  // a directory is not a file

  std::filesystem::remove(file);
  EXPECT_FALSE(FileExists(file));
}

}  // namespace
}  // namespace files
