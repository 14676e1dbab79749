#include "bgi/window/window_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "bgi/term/terminal_keys.h"
#include "bgi/window/window_protocol.h"

extern char** environ;

namespace bgi {

namespace {

// How long the host may take to reach the display (SDL, X over SSH, a
// machine busy with builds: a host that fails says so at once, so only a
// stalled one waits this long).
constexpr int kStartTimeoutMs = 30000;
// How long the host may take to close its window and end before it is
// killed.
constexpr auto kStopTimeout = std::chrono::seconds(2);

// Starts `host` with `child_socket` as its standard input and output and
// its standard error on /dev/null: messages of X libraries must not land on
// the text desktop. The process id, or -1.
pid_t Spawn(const std::vector<std::string>& host, int child_socket) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_socket, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, child_socket, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& arg : host) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  // A process group of its own: Ctrl-C and Ctrl-Z at the terminal are for
  // the program, which ends the host by closing the socket.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) !=
      0) {
    pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for `pid` to end, killing it after `timeout`.
void Reap(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

PictureEvent ClosedEvent() {
  PictureEvent closed;
  closed.kind = PictureEvent::Kind::Closed;
  return closed;
}

}  // namespace

std::vector<std::string> SelfPictureWindowHost() {
  return {"/proc/self/exe", kPictureWindowOption};
}

std::unique_ptr<WindowPictureOutput> WindowPictureOutput::Open(
    const std::vector<std::string>& host,
    std::string title,
    std::string* error) {
  auto fail = [error](std::string reason) {
    if (error) {
      *error = std::move(reason);
    }
    return nullptr;
  };
  if (host.empty()) {
    return fail("no picture window host");
  }
  int sockets[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    return fail("socketpair failed");
  }
  const pid_t pid = Spawn(host, sockets[1]);
  close(sockets[1]);
  if (pid < 0) {
    close(sockets[0]);
    return fail("cannot start " + host[0]);
  }
  std::unique_ptr<WindowPictureOutput> output(
      new WindowPictureOutput(sockets[0], pid, std::move(title)));
  const std::optional<Message> answer =
      ReceiveMessage(sockets[0], kStartTimeoutMs);
  if (!answer || answer->type != WindowMessage::Ready) {
    return fail(answer && answer->type == WindowMessage::Failed
                    ? answer->payload
                    : "the picture window did not start");
  }
  return output;
}

WindowPictureOutput::WindowPictureOutput(int socket,
                                         pid_t pid,
                                         std::string title)
    : socket_(socket), pid_(pid), title_(std::move(title)) {}

WindowPictureOutput::~WindowPictureOutput() {
  Stop();
}

void WindowPictureOutput::Stop() {
  keys_.reset();  // the terminal's mode first, whatever the host does
  key_queue_.clear();
  key_next_ = 0;
  if (socket_ >= 0) {
    close(socket_);  // the host sees the end of its input and ends
    socket_ = -1;
  }
  if (pid_ > 0) {
    Reap(pid_, kStopTimeout);
    pid_ = -1;
  }
}

std::optional<PictureFailure> WindowPictureOutput::Show(
    const Framebuffer& picture) {
  if (auto failure = ShowFrame(picture)) {
    EndFrames();
    return failure;
  }
  for (;;) {
    const PictureEvent event = NextEvent();
    if (event.kind == PictureEvent::Kind::Closed ||
        (event.kind == PictureEvent::Kind::Key &&
         event.key == PictureKey::Escape)) {
      break;
    }
  }
  EndFrames();
  return LostReason();
}

std::optional<PictureFailure> WindowPictureOutput::ShowFrame(
    const Framebuffer& picture) {
  if (socket_ < 0 || closed_) {
    return PictureFailure{};
  }
  if (!keys_ && key_fd_ >= 0) {
    keys_ = std::make_unique<TerminalKeys>(key_fd_);
  }
  bool sent = true;
  if (!title_sent_) {
    sent = SendMessage(socket_, WindowMessage::Title, title_);
    title_sent_ = true;
  }
  if (!sent ||
      !SendMessage(socket_, WindowMessage::Frame, EncodeFrame(picture))) {
    Close(true);
    return PictureFailure{};
  }
  return std::nullopt;
}

PictureEvent WindowPictureOutput::NextEvent() {
  while (socket_ >= 0 && !closed_) {
    if (key_next_ < key_queue_.size()) {
      return key_queue_[key_next_++];
    }
    key_queue_.clear();
    key_next_ = 0;
    if (std::optional<PictureEvent> event = WaitForEvent()) {
      if (event->kind == PictureEvent::Kind::Closed) {
        Close(false);
      }
      return *event;
    }
  }
  return ClosedEvent();
}

std::optional<PictureEvent> WindowPictureOutput::WaitForEvent() {
  const int key_fd = keys_ ? keys_->Fd() : -1;
  pollfd waits[2] = {{socket_, POLLIN, 0}, {key_fd, POLLIN, 0}};
  const int ready =
      poll(waits, key_fd >= 0 ? 2 : 1, keys_ ? keys_->TimeoutMs() : -1);
  if (ready < 0) {
    if (errno == EINTR) {
      return std::nullopt;  // a signal: its handler ends the program if it must
    }
    lost_ = true;
    return ClosedEvent();
  }
  if (ready == 0) {
    keys_->Expire(key_queue_);
    return std::nullopt;
  }
  if (waits[1].revents != 0) {
    keys_->Read(key_queue_);
  }
  if (waits[0].revents == 0) {
    return std::nullopt;
  }
  const std::optional<Message> message = ReceiveMessage(socket_);
  if (!message) {
    lost_ = true;  // the host ended without the user closing the window
    return ClosedEvent();
  }
  if (message->type == WindowMessage::Event) {
    return DecodeEvent(message->payload);
  }
  return std::nullopt;
}

std::optional<PictureFailure> WindowPictureOutput::LostReason() const {
  if (lost_) {
    return PictureFailure{};
  }
  return std::nullopt;
}

void WindowPictureOutput::EndFrames() {
  Stop();
  closed_ = true;
}

void WindowPictureOutput::Close(bool lost) {
  closed_ = true;
  lost_ = lost_ || lost;
  // The showing is over: the terminal gets its mode back now, before a
  // desktop around the picture takes it over again.
  keys_.reset();
}

}  // namespace bgi
