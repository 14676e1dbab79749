#include "files/stream_target.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include "files/descriptor.h"

namespace files::detail {

namespace {

constexpr std::chrono::milliseconds kReaderPoll{10};

bool IsFifo(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Opens `path` for writing without blocking in open(): a FIFO without a
// reader fails at once with ENXIO, so it is polled until one comes or
// `reader_wait` has passed. Returns the descriptor or -1 with errno set.
int OpenForStreaming(const std::string& path,
                     std::chrono::milliseconds reader_wait) {
  const auto give_up = std::chrono::steady_clock::now() + reader_wait;
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      // Write blocking from here on: a slow reader is waited for, not an
      // error.
      int flags = ::fcntl(fd, F_GETFL);
      if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
      }
      return fd;
    }
    if (errno != ENXIO || !IsFifo(path) ||
        std::chrono::steady_clock::now() >= give_up) {
      return -1;
    }
    std::this_thread::sleep_for(kReaderPoll);
  }
}

// Writes with SIGPIPE blocked, so that a reader that has gone away is the
// error EPIPE instead of the end of the program; a SIGPIPE raised by this
// write is taken back before the old mask returns.
int WriteWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  sigset_t old_mask;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  const int error = WriteAll(fd, bytes);
  if (error == EPIPE && !was_pending) {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 &&
           errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return error;
}

}  // namespace

std::optional<FileError> WriteStream(const std::string& path,
                                     std::string_view bytes,
                                     std::chrono::milliseconds reader_wait) {
  Descriptor stream(OpenForStreaming(path, reader_wait));
  if (stream.get() < 0) {
    const int error = errno;
    if (error == ENXIO && IsFifo(path)) {
      return FileError{.path = path,
                       .kind = FileErrorKind::NoReader,
                       .maximum = reader_wait.count()};
    }
    return SystemError(path, error);
  }
  if (int error = WriteWithoutSigpipe(stream.get(), bytes)) {
    return SystemError(path, error);
  }
  if (int error = stream.Close()) {
    return SystemError(path, error);
  }
  return std::nullopt;
}

}  // namespace files::detail
