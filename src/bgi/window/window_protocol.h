#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bgi/framebuffer.h"
#include "bgi/picture_output.h"

namespace bgi {

/// The command-line option that makes the program the picture window host:
/// it shows the frames that arrive on its standard input in a window and
/// sends keys and clicks back on its standard output (one socket).
inline constexpr char kPictureWindowOption[] = "--picture-window";

/// The messages between the program and its picture window host. Each is a
/// 1-byte type, 3 zero bytes, a 4-byte little-endian payload length and the
/// payload. The program sends Title (UTF-8) and Frame at any time, each
/// Frame replacing the picture shown; the host answers its start with Ready
/// or Failed (a UTF-8 reason) and then sends an Event per key, click or
/// closing of the window. The program ends the showing by closing its end;
/// the host's end closing without a Closed event means the window was lost.
enum class WindowMessage : std::uint8_t {
  Title = 1,
  Frame = 2,
  Ready = 3,
  Failed = 4,
  Event = 5,
};

struct Message {
  WindowMessage type{};
  std::string payload;
};

/// Sends one message on the stream socket `fd`, without SIGPIPE when the
/// other end has gone. False when the socket fails.
bool SendMessage(int fd, WindowMessage type, std::string_view payload);

/// Waits for the next message on `fd` for up to `timeout_ms` (-1: without
/// limit). Nothing at the end of the stream, on an error, at the timeout or
/// for a malformed header; the stream is unusable then.
std::optional<Message> ReceiveMessage(int fd, int timeout_ms = -1);

/// The payload of a Frame: 2-byte width and height, then one palette index
/// per pixel, row by row.
std::string EncodeFrame(const Framebuffer& picture);
/// The picture of a Frame payload; nothing when it is malformed.
std::optional<Framebuffer> DecodeFrame(std::string_view payload);

/// The payload of an Event (12 bytes).
std::string EncodeEvent(const PictureEvent& event);
/// The event of an Event payload; nothing when it is malformed.
std::optional<PictureEvent> DecodeEvent(std::string_view payload);

}  // namespace bgi
