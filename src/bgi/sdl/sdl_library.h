#pragma once

#include <SDL.h>

#include <string>

namespace bgi {

// The SDL functions the window uses, looked up at run time: the program is
// not linked with SDL, so that starting it (the command line above all)
// does not load SDL and the fifty libraries it needs.
// clang-format off
#define BGI_SDL_FUNCTIONS(X) \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit) \
  X(SDL_Quit) X(SDL_GetError) X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_SetWindowTitle) \
  X(SDL_RaiseWindow) X(SDL_CreateRenderer) X(SDL_DestroyRenderer) \
  X(SDL_CreateTexture) X(SDL_DestroyTexture) X(SDL_UpdateTexture) \
  X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent) \
  X(SDL_WaitEvent) X(SDL_WaitEventTimeout) X(SDL_PushEvent) X(SDL_FlushEvents) X(SDL_RegisterEvents)
// clang-format on

/// The looked-up SDL functions, called as `Sdl().SDL_CreateWindow(...)`.
struct SdlLibrary {
#define BGI_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  BGI_SDL_FUNCTIONS(BGI_SDL_MEMBER)
#undef BGI_SDL_MEMBER
};

/// Loads libSDL2-2.0.so.0 and looks up the functions, once per process.
/// Nothing when the library or a function is missing; the reason is then
/// in `error` when it is given.
const SdlLibrary* LoadSdl(std::string* error = nullptr);

/// The loaded library. Only after LoadSdl succeeded.
const SdlLibrary& Sdl();

}  // namespace bgi
