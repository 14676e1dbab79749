#include "draw/pdf/cairo_library.h"

#include <dlfcn.h>

#include <optional>

namespace draw {

namespace {

constexpr char kCairoSoname[] = "libcairo.so.2";

// The library stays loaded for the life of the process: fontconfig, which
// it loads, keeps its configuration until the end. Nothing when the library
// or a function is missing.
std::optional<CairoLibrary> Load() {
  void* handle = dlopen(kCairoSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return std::nullopt;
  }
  CairoLibrary library;
  bool complete = true;
#define GRAPH_CAIRO_LOOKUP(name)                                            \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  complete = complete && library.name != nullptr;
  GRAPH_CAIRO_FUNCTIONS(GRAPH_CAIRO_LOOKUP)
#undef GRAPH_CAIRO_LOOKUP
  if (!complete) {
    return std::nullopt;
  }
  return library;
}

}  // namespace

const CairoLibrary* LoadCairo() {
  // Global as the loaded library is, and never changed after the lookup.
  static const std::optional<CairoLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace draw
