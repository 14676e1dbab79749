#include "bgi/sdl/sdl_library.h"

#include <dlfcn.h>

#include <cassert>
#include <optional>

namespace bgi {

namespace {

constexpr char kSdlSoname[] = "libSDL2-2.0.so.0";

struct Loaded {
  SdlLibrary library;
  std::string error;  // empty when every function was found
};

Loaded Load() {
  Loaded loaded;
  void* handle = dlopen(kSdlSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    loaded.error = reason ? reason : std::string(kSdlSoname) + " not found";
    return loaded;
  }
  // The library stays loaded for the life of the process (SDL's threads
  // and atexit handlers may refer to it).
#define BGI_SDL_LOOKUP(name)                                     \
  loaded.library.name =                                          \
      reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (loaded.library.name == nullptr && loaded.error.empty()) {  \
    loaded.error = std::string(kSdlSoname) + " lacks " + #name;  \
  }
  BGI_SDL_FUNCTIONS(BGI_SDL_LOOKUP)
#undef BGI_SDL_LOOKUP
  return loaded;
}

const Loaded& Once() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const SdlLibrary* LoadSdl(std::string* error) {
  const Loaded& loaded = Once();
  if (!loaded.error.empty()) {
    if (error) {
      *error = loaded.error;
    }
    return nullptr;
  }
  return &loaded.library;
}

const SdlLibrary& Sdl() {
  assert(Once().error.empty());
  return Once().library;
}

}  // namespace bgi
