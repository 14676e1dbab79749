/*
 * Checks the message protocol over a local socket pair, with both ends held by the test process.
 * Pictures and events go through encoding, sending, receiving and decoding and must come back
 * equal. Damaged payloads are given straight to the decoders, and broken headers are written as
 * raw bytes past SendMessage.
 */
#include "bgi/window/window_protocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace bgi {
namespace {

TEST(WindowProtocolTest, FramesAndEventsSurviveTheSocket) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  Framebuffer picture(640, 480);
  picture.Line(0, 0, 639, 479);
  picture.PutPixel(5, 7, kYellow);
  PictureEvent click;
  click.kind = PictureEvent::Kind::Click;
  click.x = 639;
  click.y = 479;
  click.ctrl = true;
  PictureEvent plus;
  plus.key = PictureKey::Character;
  plus.character = '+';
  plus.shift = true;
  // A frame is larger than the socket's buffer: the reader runs meanwhile.
  std::string received_frame;
  // The thread just fills received_frame; the main thread reads it after join, so no lock is
  // needed.
  std::thread reader([&] {
    if (auto m = ReceiveMessage(fds[1]); m && m->type == WindowMessage::Frame)
      received_frame = m->payload;
  });
  ASSERT_TRUE(SendMessage(fds[0], WindowMessage::Frame, EncodeFrame(picture)));
  reader.join();
  const std::optional<Framebuffer> frame = DecodeFrame(received_frame);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->Width(), 640);
  EXPECT_TRUE(std::equal(frame->Pixels().begin(), frame->Pixels().end(),
                         picture.Pixels().begin(), picture.Pixels().end()));

  // Events are 12 bytes and fit the socket's buffer, so one thread can send and then receive. The
  // default event covers the fields that click and plus leave alone.
  for (const PictureEvent& event : {click, plus, PictureEvent{}}) {
    ASSERT_TRUE(SendMessage(fds[1], WindowMessage::Event, EncodeEvent(event)));
    const std::optional<Message> m = ReceiveMessage(fds[0], 1000);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->type, WindowMessage::Event);
    EXPECT_EQ(DecodeEvent(m->payload), event);
  }

  // The other end gone: nothing to receive, and sending fails without
  // SIGPIPE killing the test.
  close(fds[1]);
  EXPECT_EQ(ReceiveMessage(fds[0], 1000), std::nullopt);
  EXPECT_FALSE(SendMessage(fds[0], WindowMessage::Title, "x"));
  close(fds[0]);
}

TEST(WindowProtocolTest, RefusesMalformedPayloads) {
  // A valid 4 x 3 frame of 16 bytes and a valid event; the rows damage copies of them, and the
  // last two checks show that the originals are accepted.
  const std::string frame = EncodeFrame(Framebuffer(4, 3));
  const std::string event = EncodeEvent(PictureEvent{});
  const struct {
    const char* name;
    bool valid;
  } rows[] = {
      {"frame cut short",
       DecodeFrame(frame.substr(0, frame.size() - 1)).has_value()},
      {"frame too long", DecodeFrame(frame + "x").has_value()},
      {"zero width", DecodeFrame(std::string("\0\0\3\0", 4)).has_value()},
      {"event cut short", DecodeEvent(event.substr(1)).has_value()},
      {"unknown kind", DecodeEvent("\x09" + event.substr(1)).has_value()},
  };
  // The zero-width row holds width 0 and height 3, and its 4 bytes match 4 + 0 * 3, so it is the
  // check on the sides that must refuse it, not the length.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.valid);
  }
  EXPECT_TRUE(DecodeFrame(frame).has_value());
  EXPECT_TRUE(DecodeEvent(event).has_value());
}

TEST(WindowProtocolTest, BrokenHeaderEndsTheStream) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  // Type 9 does not exist; a length of 2 GiB is refused before reading.
  ASSERT_EQ(write(fds[0], "\x09\0\0\0\0\0\0\0", 8), 8);
  // The length field is 0 here, so the type alone is at fault. All 8 header bytes are consumed,
  // and the next write therefore starts at a header again.
  EXPECT_EQ(ReceiveMessage(fds[1], 1000), std::nullopt);
  // Type 2 is valid, and the length bytes 00 00 00 80 read low byte first give 0x80000000, far
  // above the 16 MiB limit.
  ASSERT_EQ(write(fds[0], "\x02\0\0\0\0\0\0\x80", 8), 8);
  EXPECT_EQ(ReceiveMessage(fds[1], 1000), std::nullopt);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace bgi
