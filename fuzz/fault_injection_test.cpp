// Faults injected into saving the parameter file, the system problem file
// and a plot file: a full disk (a file-size limit, and a tiny tmpfs where the
// system lets us mount one), a read-only directory, a path through a file, a
// directory as target, a file held open and locked by a reader, and a writer
// killed in the middle of a save. In every case the old file keeps its exact
// bytes and no partial or temporary file is left; where the writer lives on,
// it gets an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/file_error.h"
#include "files/parameter_file.h"
#include "files/plot_file.h"
#include "files/system_file.h"
#include "files/temp_dir_for_test.h"
#include "model/plot_data.h"
#include "model/problem.h"
#include "model/system_problem.h"
#include "real/real6.h"

namespace {

using files::FileError;
using files::testing::ReadBytes;
using files::testing::TempDir;
using files::testing::WriteBytes;

// Names in `directory`, sorted.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A plot of `points` + 1 points whose rows depend on `seed`: large enough
// that a save takes many write calls' worth of bytes.
std::unique_ptr<model::PlotData> BigPlot(int points, int seed) {
  auto plot = std::make_unique<model::PlotData>();
  plot->axis_geometry = {19, 439, 619, 619, 19, 439, 150, 70};
  plot->x_label_last = 4;
  plot->y_label_last = 6;
  for (int i = 0; i <= plot->x_label_last; ++i) {
    plot->x_labels[i].Assign("-" + std::to_string(i) + ".0E+00");
  }
  for (int i = 0; i <= plot->y_label_last; ++i) {
    plot->y_labels[i].Assign(" " + std::to_string(i) + ".5E-01");
  }
  plot->point_last = static_cast<std::uint16_t>(points);
  for (int i = 0; i <= points; ++i) {
    plot->points[i] = {static_cast<std::uint16_t>(19 + i % 600),
                       static_cast<std::uint16_t>(19 + (i * 7 + seed) % 420)};
  }
  return plot;
}

model::Problem SampleProblem(const char* formula) {
  return {formula, real::StoreReal6(-8), real::StoreReal6(0),
          real::StoreReal6(0.3718L), real::StoreReal6(1e-9L)};
}

// How a save run in a child process ended.
struct ChildResult {
  bool exited = false;  // else killed by `signal`
  int signal = 0;
  bool saved = false;    // the save returned no error
  int error_number = 0;  // else: its System error's errno, -1 another kind
};

// Runs `prepare` and then `save` in a child process and reports how it
// ended. `prepare` may end the child itself with _exit(kSkip).
constexpr int kSkip = 77;
ChildResult RunInChild(const std::function<void()>& prepare,
                       const std::function<std::optional<FileError>()>& save,
                       bool* skipped = nullptr) {
  int channel[2];
  EXPECT_EQ(::pipe(channel), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    prepare();
    std::optional<FileError> error = save();
    if (error) {
      const int reported = error->kind == files::FileErrorKind::System
                               ? error->error_number
                               : -1;
      [[maybe_unused]] ssize_t ignored =
          ::write(channel[1], &reported, sizeof reported);
    }
    ::_exit(error ? 1 : 0);
  }
  ::close(channel[1]);
  ChildResult result;
  std::string reported;
  char buffer[64];
  ssize_t count;
  while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0) {
    reported.append(buffer, static_cast<std::size_t>(count));
  }
  if (reported.size() == sizeof result.error_number) {
    std::memcpy(&result.error_number, reported.data(), reported.size());
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exited = WIFEXITED(status);
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.saved = result.exited && WEXITSTATUS(status) == 0;
  if (skipped != nullptr) {
    *skipped = result.exited && WEXITSTATUS(status) == kSkip;
  }
  return result;
}

// True when `directory` can hold unnamed files (O_TMPFILE). Elsewhere a
// writer killed in the middle leaves its named temporary file (the old file
// stays intact all the same).
bool UnnamedFilesSupported(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  return true;
}

void LimitFileSize(rlim_t bytes, bool kill_on_excess) {
  std::signal(SIGXFSZ, kill_on_excess ? SIG_DFL : SIG_IGN);
  rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Each test starts from a directory holding the old parameter file and the
// old plot file, saved by the program itself.
class SaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(files::SaveParameters(SampleProblem("cos(x)*y"), par_path_),
              std::nullopt);
    ASSERT_EQ(files::WritePlotFile(plot_path_, "cos(x)*y", *BigPlot(300, 0)),
              std::nullopt);
    old_par_ = ReadBytes(par_path_);
    old_plot_ = ReadBytes(plot_path_);
  }

  // The old files are untouched and nothing else is in the directory.
  void ExpectOldFilesOnly() {
    EXPECT_EQ(ReadBytes(par_path_), old_par_);
    EXPECT_EQ(ReadBytes(plot_path_), old_plot_);
    ExpectNoStrayFiles();
  }
  void ExpectNoStrayFiles() {
    EXPECT_EQ(Entries(dir_.path()),
              (std::vector<std::string>{"QKR.PAR", "SAVED.QKR"}));
  }
  // After a killed writer: strays are only avoidable with unnamed files.
  void ExpectNoStrayFilesAfterKill() {
    if (UnnamedFilesSupported(dir_.path())) {
      ExpectNoStrayFiles();
    } else {
      std::printf("(no O_TMPFILE here: stray temporary files not checked)\n");
    }
  }

  std::optional<FileError> SaveNewParameters() {
    return files::SaveParameters(SampleProblem("sin(x)-y*y/2+exp(-x)"),
                                 par_path_);
  }
  std::optional<FileError> SaveNewPlot() {
    return files::WritePlotFile(plot_path_, "sin(x)", *BigPlot(5000, 3));
  }

  TempDir dir_;
  std::string par_path_ = dir_.Path("QKR.PAR");
  std::string plot_path_ = dir_.Path("SAVED.QKR");
  std::string old_par_;
  std::string old_plot_;
};

TEST_F(SaveFaultTest, FullDiskReportsAnErrorAndKeepsTheOldFiles) {
  // The limit lies inside the new texts, so writing stops half-way.
  ChildResult par = RunInChild([] { LimitFileSize(40, false); },
                               [&] { return SaveNewParameters(); });
  ChildResult plot = RunInChild([] { LimitFileSize(4096, false); },
                                [&] { return SaveNewPlot(); });
  for (const ChildResult* result : {&par, &plot}) {
    EXPECT_TRUE(result->exited);
    EXPECT_FALSE(result->saved);
    EXPECT_EQ(result->error_number, EFBIG);
  }
  ExpectOldFilesOnly();
}

TEST_F(SaveFaultTest, FullTmpfsReportsAnErrorAndKeepsTheOldFile) {
  // In a mount namespace of its own the child mounts a 64 KB tmpfs, puts an
  // old file there, fills the rest and saves: a real ENOSPC. The parent
  // cannot see that file system, so the child checks and answers with its
  // exit code.
  const std::string mount_point = dir_.Path("tiny");
  std::filesystem::create_directory(mount_point);
  bool skipped = false;
  ChildResult result = RunInChild(
      [&] {
        if (::unshare(CLONE_NEWNS) != 0 &&
            ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
          ::_exit(kSkip);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0,
                    "size=64k,nr_inodes=16") != 0) {
          ::_exit(kSkip);
        }
        WriteBytes(mount_point + "/QKR.PAR", "old");
        WriteBytes(mount_point + "/filler", std::string(1 << 20, 'f'));
      },
      [&]() -> std::optional<FileError> {
        std::string path = mount_point + "/QKR.PAR";
        auto error = files::WritePlotFile(path, "x", *BigPlot(5000, 1));
        bool intact = ReadBytes(path) == "old" &&
                      Entries(mount_point) ==
                          std::vector<std::string>{"QKR.PAR", "filler"};
        if (!error || !intact) {
          ::_exit(2);
        }
        return error;
      },
      &skipped);
  if (skipped) {
    GTEST_SKIP() << "no private tmpfs mount allowed here (needs "
                    "CAP_SYS_ADMIN or user namespaces)";
  }
  EXPECT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.error_number, ENOSPC);
  std::filesystem::remove(mount_point);
  ExpectOldFilesOnly();
}

TEST_F(SaveFaultTest, WriterKilledInTheMiddleLeavesTheOldFile) {
  // The size limit kills the writer (SIGXFSZ) inside write(), with part of
  // the new text written.
  ChildResult par = RunInChild([] { LimitFileSize(40, true); },
                               [&] { return SaveNewParameters(); });
  ChildResult plot = RunInChild([] { LimitFileSize(4096, true); },
                                [&] { return SaveNewPlot(); });
  EXPECT_EQ(par.signal, SIGXFSZ);
  EXPECT_EQ(plot.signal, SIGXFSZ);
  EXPECT_EQ(ReadBytes(par_path_), old_par_);
  EXPECT_EQ(ReadBytes(plot_path_), old_plot_);
  ExpectNoStrayFilesAfterKill();
}

TEST_F(SaveFaultTest, KillAtAnyMomentLeavesOneCompleteFile) {
  // A child saves two different pictures in turn without pause; SIGKILL
  // ends it at a varying moment. Afterwards the plot file is one of the
  // three complete texts, never a mix or a part, and nothing else is there.
  const std::string new_a = files::PlotFileText("a", *BigPlot(5000, 1));
  const std::string new_b = files::PlotFileText("b", *BigPlot(5000, 2));
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      [[maybe_unused]] ssize_t ignored = ::write(ready[1], "r", 1);
      auto a = BigPlot(5000, 1);
      auto b = BigPlot(5000, 2);
      for (int i = 0;; ++i) {
        files::WritePlotFile(plot_path_, i % 2 == 0 ? "a" : "b",
                             i % 2 == 0 ? *a : *b);
      }
    }
    ::close(ready[1]);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string now = ReadBytes(plot_path_);
    EXPECT_TRUE(now == old_plot_ || now == new_a || now == new_b)
        << "a plot file of " << now.size() << " bytes";
    // A kill between naming the complete temporary file and the rename
    // leaves that complete file; never a part of one.
    for (const std::string& name : Entries(dir_.path())) {
      if (name != "QKR.PAR" && name != "SAVED.QKR") {
        const std::string left = ReadBytes(dir_.Path(name));
        EXPECT_TRUE(left == new_a || left == new_b)
            << name << " holds " << left.size() << " bytes";
      }
    }
  }
  // The next save removes what a killed writer left behind.
  ASSERT_EQ(files::WritePlotFile(plot_path_, "a", *BigPlot(5000, 1)),
            std::nullopt);
  ExpectNoStrayFilesAfterKill();
}

TEST_F(SaveFaultTest, ImpossibleTargetsReportAnErrorAndChangeNothing) {
  // Faults that stop root as well as any other user.
  std::filesystem::create_directory(dir_.Path("folder.qkr"));
  struct Row {
    const char* name;
    std::string path;
    int error_number;
  };
  const Row rows[] = {
      {"a directory as target", dir_.Path("folder.qkr"), EISDIR},
      {"a file as directory", plot_path_ + "/NEW.QKR", ENOTDIR},
      {"a missing directory", dir_.Path("none/NEW.QKR"), ENOENT},
      {"an empty name", "", ENOENT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto error = files::WritePlotFile(row.path, "x", *BigPlot(10, 0));
    ASSERT_TRUE(error.has_value());
    const FileError expected{.path = row.path,
                             .kind = files::FileErrorKind::System,
                             .error_number = row.error_number};
    EXPECT_EQ(*error, expected);
    auto par_error = files::SaveParameters(SampleProblem("x"), row.path);
    ASSERT_TRUE(par_error.has_value());
    EXPECT_EQ(*par_error, expected);
  }
  EXPECT_TRUE(Entries(dir_.Path("folder.qkr")).empty());
  std::filesystem::remove(dir_.Path("folder.qkr"));
  ExpectOldFilesOnly();
}

TEST_F(SaveFaultTest, ReadOnlyDirectoryReportsAnErrorAndKeepsTheOldFiles) {
  // Root writes anywhere, so the child gives up root first.
  ::chmod(dir_.path().c_str(), 0555);
  bool skipped = false;
  ChildResult par = RunInChild(
      [] {
        if (::geteuid() == 0 &&
            (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
          ::_exit(kSkip);
        }
      },
      [&] { return SaveNewParameters(); }, &skipped);
  ::chmod(dir_.path().c_str(), 0755);
  if (skipped) {
    GTEST_SKIP() << "running as root and cannot drop to an ordinary user";
  }
  EXPECT_FALSE(par.saved);
  EXPECT_EQ(par.error_number, EACCES);
  ExpectOldFilesOnly();
}

TEST_F(SaveFaultTest, ReaderOfALockedFileKeepsTheOldTextWhileItIsReplaced) {
  // Locks on Linux are advisory: the save goes ahead. A reader that holds
  // the old file open and locked still reads the old text, whole; the name
  // then leads to the whole new text.
  int reader = ::open(plot_path_.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::flock(reader, LOCK_EX), 0);
  ASSERT_EQ(SaveNewPlot(), std::nullopt);
  std::string seen(old_plot_.size() + 10, '\0');
  ssize_t count = ::pread(reader, seen.data(), seen.size(), 0);
  ::close(reader);
  seen.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
  EXPECT_EQ(seen, old_plot_);
  EXPECT_EQ(ReadBytes(plot_path_),
            files::PlotFileText("sin(x)", *BigPlot(5000, 3)));
}

// The system problem file is saved the same way: a full disk, a killed
// writer and impossible targets leave the old file as it was.
class SystemSaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model::SetSystemDefaults(old_);
    ASSERT_EQ(files::SaveSystem(old_, path_), std::nullopt);
    old_text_ = ReadBytes(path_);
    fresh_ = old_;
    fresh_.formulas[0] = "y*cos(x)-" + std::string(200, '1');
    fresh_.parameters = {{"k", real::StoreReal6(0.25L)}};
  }
  void ExpectOldFileOnly() {
    EXPECT_EQ(ReadBytes(path_), old_text_);
    EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"QKR.SYS"});
  }

  TempDir dir_;
  std::string path_ = dir_.Path("QKR.SYS");
  model::SystemProblem old_;
  model::SystemProblem fresh_;
  std::string old_text_;
};

TEST_F(SystemSaveFaultTest, FullDiskAndKilledWriterKeepTheOldFile) {
  ChildResult full =
      RunInChild([] { LimitFileSize(100, false); },
                 [&] { return files::SaveSystem(fresh_, path_); });
  EXPECT_TRUE(full.exited);
  EXPECT_FALSE(full.saved);
  EXPECT_EQ(full.error_number, EFBIG);
  ExpectOldFileOnly();

  ChildResult killed =
      RunInChild([] { LimitFileSize(100, true); },
                 [&] { return files::SaveSystem(fresh_, path_); });
  EXPECT_EQ(killed.signal, SIGXFSZ);
  EXPECT_EQ(ReadBytes(path_), old_text_);
  if (UnnamedFilesSupported(dir_.path())) {
    ExpectOldFileOnly();
  }
}

TEST_F(SystemSaveFaultTest, ImpossibleTargetsReportAnErrorAndChangeNothing) {
  std::filesystem::create_directory(dir_.Path("folder.sys"));
  const std::pair<std::string, int> rows[] = {
      {dir_.Path("folder.sys"), EISDIR},
      {path_ + "/QKR.SYS", ENOTDIR},
      {dir_.Path("none/QKR.SYS"), ENOENT},
  };
  for (const auto& [path, error_number] : rows) {
    SCOPED_TRACE(path);
    EXPECT_EQ(files::SaveSystem(fresh_, path),
              (FileError{.path = path,
                         .kind = files::FileErrorKind::System,
                         .error_number = error_number}));
  }
  std::filesystem::remove(dir_.Path("folder.sys"));
  ExpectOldFileOnly();
}

}  // namespace
