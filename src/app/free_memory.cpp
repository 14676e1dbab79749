#include "app/free_memory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

// A sanitizer build has its own allocator, which glibc's statistics do not
// see; it keeps its own count.
#if defined(__SANITIZE_ADDRESS__)
#define DGLPLOT_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DGLPLOT_SANITIZER_HEAP 1
#endif
#endif

#ifdef DGLPLOT_SANITIZER_HEAP
// From the sanitizer runtime (<sanitizer/allocator_interface.h>, which not
// every compiler installs).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app {

std::size_t HeapBytesInUse() {
#ifdef DGLPLOT_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  // Blocks in use in the arenas plus the large ones mapped on their own.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::size_t HeapBudgetBytes() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return std::min<std::size_t>(kHeapBudgetBytes, limit.rlim_cur);
  }
  return kHeapBudgetBytes;
}

std::size_t FreeHeapBytes() {
  const std::size_t budget = HeapBudgetBytes();
  const std::size_t used = HeapBytesInUse();
  return used < budget ? budget - used : 0;
}

}  // namespace app
