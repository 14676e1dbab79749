#include "bgi/window/window_protocol.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace bgi {

namespace {

constexpr std::size_t kHeaderSize = 8;
// Larger than any frame (a 640 x 480 picture is 300 KiB): a header asking
// for more is broken.
constexpr std::uint32_t kMaxPayload = 16u << 20;
constexpr int kMaxSide = 4096;
constexpr std::size_t kEventSize = 12;

// Low byte first, whatever the machine's own byte order: 640 = 0x0280 in two bytes becomes 0x80,
// 0x02.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out += static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

std::uint32_t GetLittle(std::string_view in, std::size_t pos, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    // Without the step through unsigned char, a byte from 0x80 up could be sign-extended where
    // char is signed and set all the higher bits.
    value |= std::uint32_t{static_cast<unsigned char>(in[pos + i])} << (8 * i);
  }
  return value;
}

// Reads exactly `size` bytes; the first wait is bounded by `timeout_ms`,
// the rest of a message follows without a limit.
bool ReceiveAll(int fd, char* buffer, std::size_t size, int timeout_ms) {
  std::size_t done = 0;
  while (done < size) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, done == 0 ? timeout_ms : -1);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // 0 is the timeout, a negative value an error; both end the read, even with part of the bytes
    // already taken.
    if (ready <= 0) {
      return false;
    }
    const ssize_t n = recv(fd, buffer + done, size - done, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // 0 means the other end has closed the stream.
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool SendMessage(int fd, WindowMessage type, std::string_view payload) {
  std::string out;
  out.reserve(kHeaderSize + payload.size());
  out += static_cast<char>(type);
  out.append(3, '\0');
  PutLittle(out, static_cast<std::uint32_t>(payload.size()), 4);
  out += payload;
  std::string_view rest = out;
  while (!rest.empty()) {
    // send may take just a part of the bytes, so the loop goes on with what is left.
    const ssize_t n = send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::optional<Message> ReceiveMessage(int fd, int timeout_ms) {
  char header[kHeaderSize];
  if (!ReceiveAll(fd, header, kHeaderSize, timeout_ms)) {
    return std::nullopt;
  }
  const std::string_view h(header, kHeaderSize);
  const std::uint32_t size = GetLittle(h, 4, 4);
  // Checked before the string is allocated, so a broken length costs no memory. Where char is
  // signed, a type byte from 0x80 up is negative and fails the lower bound; where it is unsigned,
  // it fails the upper one.
  if (h[0] < static_cast<char>(WindowMessage::Title) ||
      h[0] > static_cast<char>(WindowMessage::Event) || size > kMaxPayload) {
    return std::nullopt;
  }
  Message message{static_cast<WindowMessage>(h[0]), std::string(size, '\0')};
  if (size > 0 && !ReceiveAll(fd, message.payload.data(), size, -1)) {
    return std::nullopt;
  }
  return message;
}

std::string EncodeFrame(const Framebuffer& picture) {
  std::string out;
  out.reserve(4 + picture.Pixels().size());
  PutLittle(out, static_cast<std::uint32_t>(picture.Width()), 2);
  PutLittle(out, static_cast<std::uint32_t>(picture.Height()), 2);
  out.append(reinterpret_cast<const char*>(picture.Pixels().data()),
             picture.Pixels().size());
  return out;
}

std::optional<Framebuffer> DecodeFrame(std::string_view payload) {
  // GetLittle does no bounds check, so the four size bytes must be there first.
  if (payload.size() < 4) {
    return std::nullopt;
  }
  const int width = static_cast<int>(GetLittle(payload, 0, 2));
  const int height = static_cast<int>(GetLittle(payload, 2, 2));
  // The length must match exactly: 4 x 3 pixels need 4 + 12 = 16 bytes. This also keeps
  // payload[pos++] in range below.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      payload.size() != 4 + static_cast<std::size_t>(width) * height) {
    return std::nullopt;
  }
  Framebuffer picture(width, height);
  std::size_t pos = 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.PutPixel(x, y, static_cast<std::uint8_t>(payload[pos++]));
    }
  }
  return picture;
}

std::string EncodeEvent(const PictureEvent& event) {
  std::string out;
  out += static_cast<char>(event.kind);
  out += static_cast<char>(event.key);
  out += event.character;
  // Bit 0 is shift and bit 1 is ctrl, so both together give 3.
  out += static_cast<char>((event.shift ? 1 : 0) | (event.ctrl ? 2 : 0));
  // A negative coordinate survives as its 32-bit pattern: -1 travels as four 0xFF bytes and
  // DecodeEvent casts it back.
  PutLittle(out, static_cast<std::uint32_t>(event.x), 4);
  PutLittle(out, static_cast<std::uint32_t>(event.y), 4);
  return out;
}

std::optional<PictureEvent> DecodeEvent(std::string_view payload) {
  if (payload.size() != kEventSize ||
      static_cast<unsigned char>(payload[0]) >
          static_cast<unsigned char>(PictureEvent::Kind::Drag) ||
      static_cast<unsigned char>(payload[1]) >
          static_cast<unsigned char>(PictureKey::F1)) {
    return std::nullopt;
  }
  PictureEvent event;
  event.kind = static_cast<PictureEvent::Kind>(payload[0]);
  event.key = static_cast<PictureKey>(payload[1]);
  event.character = payload[2];
  event.shift = (payload[3] & 1) != 0;
  event.ctrl = (payload[3] & 2) != 0;
  event.x = static_cast<int>(GetLittle(payload, 4, 4));
  event.y = static_cast<int>(GetLittle(payload, 8, 4));
  return event;
}

}  // namespace bgi
