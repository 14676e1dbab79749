#include "bgi/sdl/sdl_output.h"

#include "bgi/sdl/sdl_library.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace bgi {

namespace {

// Room kept free around the window for the window manager's decorations
// and panels, in screen pixels.
constexpr int kDecorationRoom = 48;
// How long a wait for an event lasts before the queue is looked at again
// (ms).
constexpr int kWakeCheckMs = 100;

std::vector<std::uint32_t> ToArgb(const Framebuffer& picture) {
  std::vector<std::uint32_t> argb(picture.Pixels().size());
  std::transform(picture.Pixels().begin(), picture.Pixels().end(), argb.begin(),
                 [](std::uint8_t index) {
                   const Rgb& c = kVgaPalette[PaletteIndex(index)];
                   return 0xFF000000u | std::uint32_t{c.red} << 16 |
                          std::uint32_t{c.green} << 8 | c.blue;
                 });
  return argb;
}

// Owns the window, renderer and texture of one showing.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Window() {
    if (texture)
      Sdl().SDL_DestroyTexture(texture);
    if (renderer)
      Sdl().SDL_DestroyRenderer(renderer);
    if (window)
      Sdl().SDL_DestroyWindow(window);
  }
  void Draw() const {
    Sdl().SDL_RenderClear(renderer);
    Sdl().SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    Sdl().SDL_RenderPresent(renderer);
  }
};

std::string SdlError(const char* what) {
  return std::string(what) + ": " + Sdl().SDL_GetError();
}

// SDL's refusal of a window, with its own report.
PictureFailure RefusedBecause(const char* what) {
  return {PictureFailure::Kind::WindowRefused, SdlError(what), 0};
}

// True for the events that end the wait.
bool EndsWait(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      return event.key.keysym.sym == SDLK_ESCAPE;
    default:
      return false;
  }
}

// Whether SDL fell back to a video driver that shows nothing (its
// off-screen and dummy drivers, taken when no display answers): a window
// there would wait for keys no one can type. Asked for by name in
// SDL_VIDEODRIVER, such a driver is used as asked.
bool ShowsNothing(const char* driver) {
  if (driver == nullptr) {
    return true;
  }
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") {
    return false;
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || name != asked;
}

}  // namespace

int WholeScale(int width, int height, int usable_width, int usable_height) {
  return std::max(1, std::min(usable_width / width, usable_height / height));
}

std::unique_ptr<SdlPictureOutput> SdlPictureOutput::Open(std::string* error) {
  if (LoadSdl(error) == nullptr) {
    return nullptr;
  }
  // SDL must not take over Ctrl-C: the terminal program handles signals.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error)
      *error = SdlError("SDL_InitSubSystem");
    return nullptr;
  }
  if (ShowsNothing(Sdl().SDL_GetCurrentVideoDriver())) {
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error)
      *error = "no display to show a window on";
    return nullptr;
  }
  return std::unique_ptr<SdlPictureOutput>(new SdlPictureOutput());
}

SdlPictureOutput::~SdlPictureOutput() {
  frames_.reset();  // the window goes before the video subsystem
  Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (Sdl().SDL_WasInit(0) == 0) {
    Sdl().SDL_Quit();  // also closes SDL's D-Bus connection
  }
}

struct SdlPictureOutput::Frames {
  Window window;
  int scale = 1;
};

SdlPictureOutput::SdlPictureOutput() = default;

namespace {

// Opens a window for a `width` x `height` picture, enlarged by the largest
// whole factor that fits the screen, with a texture of the picture's size.
std::optional<PictureFailure> OpenWindow(const std::string& title,
                                         int width,
                                         int height,
                                         Window& w,
                                         int& scale) {
  SDL_Rect usable{0, 0, width, height};
  scale = 1;
  if (Sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = WholeScale(width, height, usable.w - kDecorationRoom,
                       usable.h - kDecorationRoom);
  }
  Sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  w.window = Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width * scale,
                                    height * scale, SDL_WINDOW_SHOWN);
  if (!w.window) {
    return RefusedBecause("SDL_CreateWindow");
  }
  w.renderer = Sdl().SDL_CreateRenderer(w.window, -1, 0);
  if (!w.renderer) {
    w.renderer = Sdl().SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w.renderer) {
    return RefusedBecause("SDL_CreateRenderer");
  }
  w.texture = Sdl().SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, width, height);
  if (!w.texture) {
    return RefusedBecause("SDL_CreateTexture");
  }
  return std::nullopt;
}

void Upload(const Framebuffer& picture, Window& w) {
  const std::vector<std::uint32_t> argb = ToArgb(picture);
  Sdl().SDL_UpdateTexture(
      w.texture, nullptr, argb.data(),
      picture.Width() * static_cast<int>(sizeof(std::uint32_t)));
}

// The picture key of an SDL key press, or None. Printable characters come
// as text (CharacterOf) instead: the key press names the key, not what the
// keyboard's layout types with Shift or AltGr on it (AltGr+7 is "{" on a
// German keyboard, but the key press says "7").
PictureEvent KeyOf(const SDL_Keysym& keysym) {
  PictureEvent event;
  event.shift = (keysym.mod & KMOD_SHIFT) != 0;
  event.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  switch (keysym.sym) {
    case SDLK_ESCAPE:
      event.key = PictureKey::Escape;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      event.key = PictureKey::Enter;
      break;
    case SDLK_BACKSPACE:
      event.key = PictureKey::Backspace;
      break;
    case SDLK_UP:
      event.key = PictureKey::Up;
      break;
    case SDLK_DOWN:
      event.key = PictureKey::Down;
      break;
    case SDLK_LEFT:
      event.key = PictureKey::Left;
      break;
    case SDLK_RIGHT:
      event.key = PictureKey::Right;
      break;
    case SDLK_PAGEUP:
      event.key = PictureKey::PageUp;
      break;
    case SDLK_PAGEDOWN:
      event.key = PictureKey::PageDown;
      break;
    case SDLK_HOME:
      event.key = PictureKey::Home;
      break;
    case SDLK_END:
      event.key = PictureKey::End;
      break;
    case SDLK_F1:
      event.key = PictureKey::F1;
      break;
    case SDLK_KP_0:
      // Without Num Lock the key types nothing (it is Insert).
      if ((keysym.mod & KMOD_NUM) == 0) {
        event.key = PictureKey::Character;
        event.character = '0';
      }
      break;
    default:
      // With Ctrl a key types no text. Ctrl with Alt is AltGr on some
      // systems, which does type text.
      if (event.ctrl && (keysym.mod & (KMOD_ALT | KMOD_MODE)) == 0 &&
          keysym.sym >= ' ' && keysym.sym <= '~') {
        event.key = PictureKey::Character;
        event.character = static_cast<char>(keysym.sym);
      }
  }
  return event;
}

// The character typed, as the keyboard's layout made it: one printable
// ASCII character, or None.
PictureEvent CharacterOf(const char* text) {
  PictureEvent event;
  if (text[0] >= ' ' && text[0] <= '~' && text[1] == '\0') {
    event.key = PictureKey::Character;
    event.character = text[0];
  }
  return event;
}

}  // namespace

std::optional<PictureFailure> SdlPictureOutput::Show(
    const Framebuffer& picture) {
  Window w;
  int scale = 1;
  if (auto error =
          OpenWindow(title_, picture.Width(), picture.Height(), w, scale)) {
    return error;
  }
  Upload(picture, w);
  Sdl().SDL_RaiseWindow(w.window);
  // Keys pressed before the window opened do not count.
  Sdl().SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
  w.Draw();
  SDL_Event event;
  while (Sdl().SDL_WaitEvent(&event)) {
    if (EndsWait(event)) {
      break;
    }
    if (event.type == SDL_WINDOWEVENT) {
      w.Draw();  // exposed, resized, restored: draw again
    }
  }
  return std::nullopt;
}

std::optional<PictureFailure> SdlPictureOutput::ShowFrame(
    const Framebuffer& picture) {
  if (!frames_) {
    auto frames = std::make_unique<Frames>();
    if (auto error = OpenWindow(title_, picture.Width(), picture.Height(),
                                frames->window, frames->scale)) {
      return error;
    }
    frames_ = std::move(frames);
    Sdl().SDL_RaiseWindow(frames_->window.window);
    Sdl().SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEBUTTONUP);
  }
  Upload(picture, frames_->window);
  frames_->window.Draw();
  return std::nullopt;
}

PictureEvent SdlPictureOutput::NextEvent() {
  void* data = nullptr;
  return NextEventOrWake(0, data).value_or(PictureEvent{});
}

std::optional<PictureEvent> SdlPictureOutput::NextEventOrWake(
    std::uint32_t wake,
    void*& data) {
  PictureEvent closed;
  closed.kind = PictureEvent::Kind::Closed;
  if (!frames_ && wake == 0) {
    return closed;
  }
  SDL_Event event;
  for (;;) {
    // The wake-up comes from the thread that reads the program's messages.
    // SDL wakes its waiting X11 event loop for it with a message of its own
    // through a second connection, which races with the loop's wait: the
    // wait is bounded, so a lost wake-up delays a frame by that much at most.
    if (Sdl().SDL_WaitEventTimeout(&event, kWakeCheckMs) == 0) {
      continue;
    }
    if (wake != 0 && event.type == wake) {
      data = event.user.data1;
      return std::nullopt;
    }
    if (!frames_) {
      continue;  // no window: only the wake-up counts
    }
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT &&
         event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      return closed;
    }
    if (event.type == SDL_WINDOWEVENT) {
      frames_->window.Draw();
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
      const PictureEvent key = event.type == SDL_KEYDOWN
                                   ? KeyOf(event.key.keysym)
                                   : CharacterOf(event.text.text);
      if (key.key != PictureKey::None) {
        return key;
      }
    } else if (event.type == SDL_MOUSEBUTTONDOWN &&
               event.button.button == SDL_BUTTON_LEFT) {
      PictureEvent click;
      click.kind = PictureEvent::Kind::Click;
      click.x = event.button.x / frames_->scale;
      click.y = event.button.y / frames_->scale;
      return click;
    } else if (event.type == SDL_MOUSEMOTION &&
               (event.motion.state & SDL_BUTTON_LMASK) != 0) {
      return DragEvent(event.motion.x / frames_->scale,
                       event.motion.y / frames_->scale);
    }
  }
}

void SdlPictureOutput::EndFrames() {
  frames_.reset();
}

}  // namespace bgi
