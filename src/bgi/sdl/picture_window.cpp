#include "bgi/sdl/picture_window.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "bgi/sdl/sdl_library.h"
#include "bgi/sdl/sdl_output.h"
#include "bgi/window/window_protocol.h"

namespace bgi {

namespace {

// Reads the messages of the program on `fd` and hands each to the window's
// thread as an SDL user event of type `wake` (data1: a Message it owns, or
// null when the program has closed its end).
void ForwardMessages(int fd, std::uint32_t wake) {
  for (;;) {
    std::optional<Message> message = ReceiveMessage(fd);
    SDL_Event event{};
    event.type = wake;
    event.user.data1 = message ? new Message(std::move(*message)) : nullptr;
    if (Sdl().SDL_PushEvent(&event) != 1) {
      delete static_cast<Message*>(event.user.data1);
    }
    if (!message) {
      return;
    }
  }
}

// Applies one message of the program; false when the window cannot go on.
bool Apply(const Message& message, SdlPictureOutput& output) {
  if (message.type == WindowMessage::Title) {
    output.SetTitle(message.payload);
    return true;
  }
  if (message.type != WindowMessage::Frame) {
    return true;
  }
  std::optional<Framebuffer> frame = DecodeFrame(message.payload);
  return frame && !output.ShowFrame(*frame);
}

}  // namespace

int RunPictureWindow(int fd) {
  // Without a session bus SDL's D-Bus client (input methods, screen saver)
  // would have libdbus autolaunch one: spawn dbus-launch, which starts a
  // bus daemon that outlives the window and can stall the start on a busy
  // X server. The window needs no bus: an address that cannot connect
  // makes SDL go without one at once. A desktop's own bus is left alone.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus",
             0);
  }
  std::string error;
  std::unique_ptr<SdlPictureOutput> output = SdlPictureOutput::Open(&error);
  if (!output) {
    SendMessage(fd, WindowMessage::Failed, error);
    return 1;
  }
  const std::uint32_t wake = Sdl().SDL_RegisterEvents(1);
  if (wake == static_cast<std::uint32_t>(-1) ||
      !SendMessage(fd, WindowMessage::Ready, "")) {
    return 1;
  }
  // Blocks in recv until the program closes its end; detached, since the
  // process ends right after that.
  std::thread(ForwardMessages, fd, wake).detach();
  bool window = true;
  for (;;) {
    void* data = nullptr;
    const std::optional<PictureEvent> event =
        output->NextEventOrWake(wake, data);
    if (!event) {
      const std::unique_ptr<Message> message(static_cast<Message*>(data));
      if (!message) {
        break;  // the program ended the showing
      }
      if (window && !Apply(*message, *output)) {
        output->EndFrames();
        PictureEvent closed;
        closed.kind = PictureEvent::Kind::Closed;
        SendMessage(fd, WindowMessage::Event, EncodeEvent(closed));
        window = false;
      }
      continue;
    }
    if (!SendMessage(fd, WindowMessage::Event, EncodeEvent(*event))) {
      break;
    }
    if (event->kind == PictureEvent::Kind::Closed) {
      output->EndFrames();  // closed by the user; wait for the program's end
      window = false;
    }
  }
  output.reset();
  return 0;
}

}  // namespace bgi
