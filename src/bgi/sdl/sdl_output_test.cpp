#include "bgi/sdl/sdl_output.h"

#include "bgi/term/pseudo_terminal_for_test.h"
#include "bgi/window/window_output.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

// SDL's D-Bus connection and the X11 libraries it loads and unloads at run
// time keep allocations that are never freed, and after the unloading the
// leak checker of the sanitizer build cannot even name them. The test marks
// what SDL allocates as not leaked; these hooks exist only in that build.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace bgi {
namespace {

using namespace std::chrono_literals;

// Points SDL at the X display `name`, whatever the environment had.
void UseX11Display(const std::string& name) {
  setenv("DISPLAY", name.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

TEST(WholeScaleTest, PicksTheLargestWholeFactor) {
  const struct {
    int usable_width, usable_height, expected;
  } rows[] = {{1920, 1032, 2},
              {2560, 1392, 2},
              {3840, 2112, 4},
              {1280, 952, 1},
              {600, 400, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.usable_width << "x" << row.usable_height);
    EXPECT_EQ(WholeScale(640, 480, row.usable_width, row.usable_height),
              row.expected);
  }
}

// An Xvfb server on a display number of its own choice, stopped at the end.
class VirtualDisplay {
 public:
  VirtualDisplay(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0)
      return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen,
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number and then a newline: read up to the newline,
    // since closing the pipe earlier makes it give up.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
      display_ = ":" + number;
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return display_; }  // empty on failure

 private:
  pid_t pid_ = -1;
  std::string display_;
};

bool XvfbInstalled() {
  return std::system(
             "command -v Xvfb >/dev/null 2>&1 && "
             "command -v xwd >/dev/null 2>&1") == 0;
}

std::uint32_t Big32(const std::string& s, size_t pos) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 1]))
             << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 2]))
             << 8 |
         static_cast<unsigned char>(s[pos + 3]);
}

// A window's contents as read by xwd: TrueColor, 32 bits per pixel.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

std::optional<Screenshot> TakeScreenshot(const std::string& display,
                                         const std::string& title) {
  const std::string command =
      "xwd -silent -display " + display + " -name '" + title + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return std::nullopt;
  std::string data;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    data.append(buffer, n);
  if (pclose(pipe) != 0 || data.size() < 100)
    return std::nullopt;
  const std::uint32_t header_size = Big32(data, 0);
  const std::uint32_t width = Big32(data, 16);
  const std::uint32_t height = Big32(data, 20);
  const std::uint32_t byte_order = Big32(data, 28);
  const std::uint32_t bits_per_pixel = Big32(data, 44);
  const std::uint32_t bytes_per_line = Big32(data, 48);
  const std::uint32_t masks[3] = {Big32(data, 56), Big32(data, 60),
                                  Big32(data, 64)};
  const std::uint32_t colours = Big32(data, 76);
  const size_t start = header_size + colours * 12;
  if (bits_per_pixel != 32 || data.size() < start + height * bytes_per_line) {
    return std::nullopt;
  }
  Screenshot shot{static_cast<int>(width), static_cast<int>(height), {}};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const size_t p = start + y * bytes_per_line + x * 4;
      std::uint32_t v = 0;
      for (int k = 0; k < 4; ++k) {
        const auto byte = static_cast<unsigned char>(data[p + k]);
        v |= byte_order == 0 ? std::uint32_t{byte} << (8 * k)
                             : std::uint32_t{byte} << (8 * (3 - k));
      }
      std::uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) {
        rgb[c] = static_cast<std::uint8_t>((v & masks[c]) >>
                                           __builtin_ctz(masks[c]));
      }
      shot.pixels.push_back({rgb[0], rgb[1], rgb[2]});
    }
  }
  return shot;
}

// Where the screenshot differs from `picture` enlarged `scale` times, or
// an empty text when it is equal pixel for pixel.
std::string Compare(const Screenshot& shot,
                    const Framebuffer& picture,
                    int scale) {
  if (shot.width != picture.Width() * scale ||
      shot.height != picture.Height() * scale) {
    return "size " + std::to_string(shot.width) + "x" +
           std::to_string(shot.height);
  }
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!(shot.pixels[static_cast<size_t>(y) * shot.width + x] ==
            kVgaPalette[picture.GetPixel(x / scale, y / scale)])) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "";
}

TEST(SdlOutputTest, WindowShowsThePictureScaledUntilEsc) {
  if (!XvfbInstalled()) {
    GTEST_SKIP() << "Xvfb or xwd is not installed (packages xvfb, x11-apps)";
  }
  // 1400 x 1100 leaves room for twice 640 x 480, not three times.
  VirtualDisplay display("1400x1100x24");
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  UseX11Display(display.name());

  if (__lsan_disable)
    __lsan_disable();
  std::string error;
  std::unique_ptr<SdlPictureOutput> output = SdlPictureOutput::Open(&error);
  ASSERT_NE(output, nullptr) << error;
  const std::string title = "dglplot test window";
  output->SetTitle(title);

  Framebuffer picture;
  unsigned seed = 99;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      seed = seed * 1103515245 + 12345;
      picture.PutPixel(x, y, static_cast<std::uint8_t>(seed >> 16 & 15));
    }
  }

  // Another thread takes screenshots until the window shows the picture,
  // then presses Esc in the window (also when it never does, so that the
  // test cannot hang).
  std::string difference = "no window";
  std::thread observer([&] {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto shot = TakeScreenshot(display.name(), title)) {
        difference = Compare(*shot, picture, 2);
        if (difference.empty())
          break;
      }
      std::this_thread::sleep_for(100ms);
    }
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.state = SDL_PRESSED;
    esc.key.keysym.sym = SDLK_ESCAPE;
    esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&esc);
  });
  const std::optional<PictureFailure> result = output->Show(picture);
  observer.join();
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(difference, "");
  output.reset();
  if (__lsan_enable)
    __lsan_enable();
}

// A picture of random colours, different for each seed.
Framebuffer NoisePicture(unsigned seed) {
  Framebuffer picture;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      seed = seed * 1103515245 + 12345;
      picture.PutPixel(x, y, static_cast<std::uint8_t>(seed >> 16 & 15));
    }
  }
  return picture;
}

// Polls screenshots of the window `title` until it shows `picture` twice
// enlarged; the last difference, empty when it did.
std::string WaitForPicture(const std::string& display,
                           const std::string& title,
                           const Framebuffer& picture) {
  std::string difference = "no window";
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto shot = TakeScreenshot(display, title)) {
      difference = Compare(*shot, picture, 2);
      if (difference.empty())
        break;
    }
    std::this_thread::sleep_for(100ms);
  }
  return difference;
}

// The window host on a private display, as the program starts it.
class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbInstalled() || std::system("command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
    ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
    UseX11Display(display_.name());
  }
  std::unique_ptr<WindowPictureOutput> Open(const std::string& title) {
    std::string error;
    auto output =
        WindowPictureOutput::Open({PICTURE_WINDOW_HOST}, title, &error);
    EXPECT_NE(output, nullptr) << error;
    return output;
  }
  // Runs `command` with the id of the window `title` appended.
  int OnWindow(const std::string& command, const std::string& title) {
    const std::string line =
        "id=$(xdotool search --sync --onlyvisible --name '" + title +
        "' | head -n 1) && " + command + " \"$id\" >/dev/null 2>&1";
    return std::system(line.c_str());
  }
  VirtualDisplay display_{"1400x1100x24"};
};

TEST_F(HostTest, ShowsFrameAfterFrameUntilTheProgramEnds) {
  const std::string title = "dglplot host frames";
  std::unique_ptr<WindowPictureOutput> output = Open(title);
  ASSERT_NE(output, nullptr);
  const Framebuffer first = NoisePicture(1);
  const Framebuffer second = NoisePicture(2);
  ASSERT_EQ(output->ShowFrame(first), std::nullopt);
  EXPECT_EQ(WaitForPicture(display_.name(), title, first), "");
  ASSERT_EQ(output->ShowFrame(second), std::nullopt);
  EXPECT_EQ(WaitForPicture(display_.name(), title, second), "");
  const pid_t host = output->HostPid();
  output->EndFrames();
  EXPECT_FALSE(output->WindowLost());
  EXPECT_NE(kill(host, 0), 0);  // ended and reaped
}

TEST_F(HostTest, AWindowDestroyedOrKilledEndsOnlyTheShowing) {
  const struct {
    const char* how;
    bool through_show;  // the loss seen by Show rather than NextEvent
  } rows[] = {{"xdotool windowclose", false},
              {"xkill -id", false},
              {"xkill -id", true}};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    const std::string title = "dglplot host " + std::to_string(++n);
    std::unique_ptr<WindowPictureOutput> output = Open(title);
    ASSERT_NE(output, nullptr);
    const Framebuffer picture = NoisePicture(3);
    ASSERT_EQ(output->ShowFrame(picture), std::nullopt);
    // Only a window that is on the screen can be destroyed.
    ASSERT_EQ(WaitForPicture(display_.name(), title, picture), "");
    ASSERT_EQ(OnWindow(row.how, title), 0);
    if (row.through_show) {
      EXPECT_EQ(output->Show(picture), PictureFailure{});
    } else {
      EXPECT_EQ(output->NextEvent().kind, PictureEvent::Kind::Closed);
      EXPECT_EQ(output->ShowFrame(picture), PictureFailure{});
    }
    EXPECT_TRUE(output->WindowLost());
    output->EndFrames();
  }
}

// Keys typed on the terminal given to TakeKeysFrom come with the window's:
// the terminal is raw without echo from the first frame, and gets its mode
// back as soon as the showing ends, by Esc or by the window's loss.
TEST_F(HostTest, TerminalKeysDriveTheWindowUntilTheShowingEnds) {
  const struct {
    const char* name;
    bool window_lost;
  } rows[] = {{"Esc typed, then EndFrames", false},
              {"the window destroyed", true}};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    term_testing::PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    const std::string title = "dglplot keys " + std::to_string(++n);
    std::unique_ptr<WindowPictureOutput> output = Open(title);
    ASSERT_NE(output, nullptr);
    output->TakeKeysFrom(pty.slave);
    EXPECT_TRUE(pty.Cooked()) << "the terminal changes at the first frame";
    const Framebuffer picture = NoisePicture(4);
    ASSERT_EQ(output->ShowFrame(picture), std::nullopt);
    EXPECT_FALSE(pty.Cooked());
    ASSERT_EQ(WaitForPicture(display_.name(), title, picture), "");
    ASSERT_TRUE(pty.Type("R\x1b[B{"));
    EXPECT_EQ(output->NextEvent(), CharacterEvent('R'));
    EXPECT_EQ(output->NextEvent(), KeyEvent(PictureKey::Down));
    EXPECT_EQ(output->NextEvent(), CharacterEvent('{'));
    if (row.window_lost) {
      ASSERT_EQ(OnWindow("xdotool windowclose", title), 0);
      EXPECT_EQ(output->NextEvent().kind, PictureEvent::Kind::Closed);
      EXPECT_TRUE(pty.Cooked()) << "before EndFrames";
    } else {
      ASSERT_TRUE(pty.Type("\x1b\x1b"));
      EXPECT_EQ(output->NextEvent(), KeyEvent(PictureKey::Escape));
    }
    output->EndFrames();
    EXPECT_TRUE(pty.Cooked());
    EXPECT_EQ(output->WindowLost(), row.window_lost);
  }
}

TEST(HostFailureTest, NoDisplayIsAReasonNotAWindow) {
  UseX11Display(":9999");
  std::string error;
  EXPECT_EQ(WindowPictureOutput::Open({PICTURE_WINDOW_HOST}, "x", &error),
            nullptr);
  EXPECT_NE(error, "");
  EXPECT_EQ(WindowPictureOutput::Open({"/nonexistent/host"}, "x", &error),
            nullptr);
  EXPECT_NE(error, "");
}

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event TextInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  return event;
}

// Frames replace each other in the one window; keys with their modifiers,
// characters as the keyboard's layout types them and left clicks (at
// picture pixels, the window being twice as large) come back as events.
TEST(SdlOutputTest, FramesReplaceThePictureAndReportKeysAndClicks) {
  if (!XvfbInstalled()) {
    GTEST_SKIP() << "Xvfb or xwd is not installed (packages xvfb, x11-apps)";
  }
  VirtualDisplay display("1400x1100x24");
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  UseX11Display(display.name());

  if (__lsan_disable)
    __lsan_disable();
  std::string error;
  std::unique_ptr<SdlPictureOutput> output = SdlPictureOutput::Open(&error);
  ASSERT_NE(output, nullptr) << error;
  const std::string title = "dglplot frames";
  output->SetTitle(title);

  auto wait_for = [&](const Framebuffer& picture) {
    std::string difference = "no window";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!difference.empty() && std::chrono::steady_clock::now() < deadline) {
      if (auto shot = TakeScreenshot(display.name(), title)) {
        difference = Compare(*shot, picture, 2);
      }
      if (!difference.empty()) {
        std::this_thread::sleep_for(100ms);
      }
    }
    return difference;
  };
  Framebuffer first;
  first.Line(0, 0, 639, 479);
  ASSERT_EQ(output->ShowFrame(first), std::nullopt);
  EXPECT_EQ(wait_for(first), "");
  Framebuffer second;
  second.SetColour(kYellow);
  second.Rectangle(10, 10, 600, 400);
  ASSERT_EQ(output->ShowFrame(second), std::nullopt);
  EXPECT_EQ(wait_for(second), "");

  // A key that types a character comes twice, as a key press (ignored) and
  // as its text: Shift+R, AltGr+7 ("{" on a German keyboard), keypad +.
  SDL_Event events[] = {KeyDown(SDLK_r, KMOD_LSHIFT),
                        TextInput("R"),
                        KeyDown(SDLK_7, KMOD_RALT | KMOD_MODE),
                        TextInput("{"),
                        KeyDown(SDLK_UP, KMOD_LCTRL),
                        KeyDown(SDLK_F1),
                        KeyDown(SDLK_KP_PLUS),
                        TextInput("+"),
                        KeyDown(SDLK_KP_0),
                        KeyDown(SDLK_l, KMOD_LCTRL),
                        TextInput("\xc3\xa4"),
                        SDL_Event{},
                        KeyDown(SDLK_ESCAPE)};
  events[11].type = SDL_MOUSEBUTTONDOWN;
  events[11].button.button = SDL_BUTTON_LEFT;
  events[11].button.x = 201;
  events[11].button.y = 99;
  for (SDL_Event& event : events) {
    SDL_PushEvent(&event);
  }
  PictureEvent got[9];
  for (PictureEvent& event : got) {
    event = output->NextEvent();
  }
  EXPECT_EQ(got[0], CharacterEvent('R'));
  EXPECT_EQ(got[1], CharacterEvent('{'));
  EXPECT_EQ(got[2].key, PictureKey::Up);
  EXPECT_TRUE(got[2].ctrl);
  EXPECT_EQ(got[3].key, PictureKey::F1);
  EXPECT_EQ(got[4], CharacterEvent('+'));
  EXPECT_EQ(got[5], CharacterEvent('0')) << "keypad 0 without Num Lock";
  EXPECT_EQ(got[6].character, 'l') << "Ctrl+L types no text";
  EXPECT_TRUE(got[6].ctrl);
  // "ä" is no key of the picture.
  EXPECT_EQ(got[7].kind, PictureEvent::Kind::Click);
  EXPECT_EQ(got[7].x, 100);
  EXPECT_EQ(got[7].y, 49);
  EXPECT_EQ(got[8].key, PictureKey::Escape);
  output->EndFrames();
  output.reset();
  if (__lsan_enable)
    __lsan_enable();
}

}  // namespace
}  // namespace bgi
