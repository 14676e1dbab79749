#include "draw/pdf/cairo_library.h"

#include <dlfcn.h>

namespace draw {

namespace {

constexpr char kCairoSoname[] = "libcairo.so.2";

// The library stays loaded for the life of the process: fontconfig, which
// it loads, keeps its configuration until the end.
bool Load(CairoLibrary& library) {
  void* handle = dlopen(kCairoSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return false;
  }
  bool complete = true;
#define GRAPH_CAIRO_LOOKUP(name)                                            \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  complete = complete && library.name != nullptr;
  GRAPH_CAIRO_FUNCTIONS(GRAPH_CAIRO_LOOKUP)
#undef GRAPH_CAIRO_LOOKUP
  return complete;
}

}  // namespace

const CairoLibrary* LoadCairo() {
  static CairoLibrary library;
  static const bool loaded = Load(library);
  return loaded ? &library : nullptr;
}

}  // namespace draw
