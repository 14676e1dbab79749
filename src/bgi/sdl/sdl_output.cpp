#include "bgi/sdl/sdl_output.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace bgi {

namespace {

// Room kept free around the window for the window manager's decorations
// and panels, in screen pixels.
constexpr int kDecorationRoom = 48;

std::vector<std::uint32_t> ToArgb(const Framebuffer& picture) {
  std::vector<std::uint32_t> argb(picture.Pixels().size());
  std::transform(picture.Pixels().begin(), picture.Pixels().end(), argb.begin(),
                 [](std::uint8_t index) {
                   const Rgb& c = kVgaPalette[index & kMaxColour];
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
      SDL_DestroyTexture(texture);
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (window)
      SDL_DestroyWindow(window);
  }
  void Draw() const {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

std::string SdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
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

}  // namespace

int WholeScale(int width, int height, int usable_width, int usable_height) {
  return std::max(1, std::min(usable_width / width, usable_height / height));
}

std::unique_ptr<SdlPictureOutput> SdlPictureOutput::Open(std::string* error) {
  // SDL must not take over Ctrl-C: the terminal program handles signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error)
      *error = SdlError("SDL_InitSubSystem");
    return nullptr;
  }
  return std::unique_ptr<SdlPictureOutput>(new SdlPictureOutput());
}

SdlPictureOutput::~SdlPictureOutput() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(0) == 0) {
    SDL_Quit();  // also closes SDL's D-Bus connection
  }
}

std::optional<std::string> SdlPictureOutput::Show(const Framebuffer& picture) {
  const int width = picture.Width();
  const int height = picture.Height();
  SDL_Rect usable{0, 0, width, height};
  int scale = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = WholeScale(width, height, usable.w - kDecorationRoom,
                       usable.h - kDecorationRoom);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Window w;
  w.window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, width * scale,
                              height * scale, SDL_WINDOW_SHOWN);
  if (!w.window) {
    return SdlError("SDL_CreateWindow");
  }
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (!w.renderer) {
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w.renderer) {
    return SdlError("SDL_CreateRenderer");
  }
  w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STATIC, width, height);
  if (!w.texture) {
    return SdlError("SDL_CreateTexture");
  }
  const std::vector<std::uint32_t> argb = ToArgb(picture);
  SDL_UpdateTexture(w.texture, nullptr, argb.data(),
                    width * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RaiseWindow(w.window);
  // Keys pressed before the window opened do not count.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
  w.Draw();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (EndsWait(event)) {
      break;
    }
    if (event.type == SDL_WINDOWEVENT) {
      w.Draw();  // exposed, resized, restored: draw again
    }
  }
  return std::nullopt;
}

}  // namespace bgi
