/*
 * The replaced forms of new and delete all funnel into a few helpers over malloc and free, which
 * keep one process-wide byte count. Allocate adds a block's usable size and Release subtracts it,
 * so a new form that bypassed either would unbalance the count. FreeHeapBytes derives the free
 * amount from it; direct malloc calls are not counted.
 */
#include "app/heap_pool.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The global operators new and delete are replaced so that the free-memory
// display can show what the program's own allocations take. Each block is
// counted with its usable size, which malloc reports the same way when the
// block is freed, so the count returns exactly to where it was.

namespace app {
namespace {

// Constant initialisation makes the counter ready before any static constructor calls new. Relaxed
// ordering is enough because the count guards no other data.
std::atomic<std::size_t> g_bytes_in_use{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which the loop would take for failure.
  if (size == 0) {
    size = 1;
  }
  for (;;) {
    void* block = nullptr;
    // For size 100 and alignment 64 the aligned branch asks for (100 + 63) / 64 * 64 = 128 bytes.
    if (alignment <= alignof(std::max_align_t)) {
      block = std::malloc(size);
    } else {
      // aligned_alloc wants a multiple of the alignment.
      block = std::aligned_alloc(
          alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (block != nullptr) {
      g_bytes_in_use.fetch_add(malloc_usable_size(block),
                               std::memory_order_relaxed);
      return block;
    }
    // Fetched anew on each failure, since a handler may install another or remove itself. One that
    // returns without making memory available or changing the handler keeps this loop running.
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

// Catches whatever the new-handler throws as well as bad_alloc; an exception leaving a noexcept
// function would end the program.
void* AllocateNoThrow(std::size_t size, std::size_t alignment) noexcept {
  try {
    return Allocate(size, alignment);
  } catch (...) {
    return nullptr;
  }
}

void Release(void* block) noexcept {
  if (block == nullptr) {
    return;
  }
  // The size must be read before free, after which the block may no longer be examined.
  g_bytes_in_use.fetch_sub(malloc_usable_size(block),
                           std::memory_order_relaxed);
  std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

std::size_t HeapBytesInUse() {
  return g_bytes_in_use.load(std::memory_order_relaxed);
}

std::size_t FreeHeapBytes() {
  const std::size_t used = HeapBytesInUse();
  // Comparing first keeps the unsigned subtraction from wrapping: 5 MiB in use gives 0, 1 MiB
  // gives 3145728.
  return used < kHeapPoolBytes ? kHeapPoolBytes - used : 0;
}

}  // namespace app

void* operator new(std::size_t size) {
  return app::Allocate(size, app::kPlain);
}
void* operator new[](std::size_t size) {
  return app::Allocate(size, app::kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return app::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return app::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return app::AllocateNoThrow(size, app::kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return app::AllocateNoThrow(size, app::kPlain);
}
void* operator new(std::size_t size,
                   std::align_val_t alignment,
                   const std::nothrow_t&) noexcept {
  return app::AllocateNoThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size,
                     std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return app::AllocateNoThrow(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
  app::Release(block);
}
void operator delete[](void* block) noexcept {
  app::Release(block);
}
// The size passed in is ignored: it is the requested size, which can be smaller than the usable
// size that was added.
void operator delete(void* block, std::size_t) noexcept {
  app::Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  app::Release(block);
}
// The alignment is not needed, because free also takes blocks from aligned_alloc.
void operator delete(void* block, std::align_val_t) noexcept {
  app::Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  app::Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  app::Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  app::Release(block);
}
// A new-expression with std::nothrow calls this form when the object's constructor throws.
void operator delete(void* block, const std::nothrow_t&) noexcept {
  app::Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  app::Release(block);
}
void operator delete(void* block,
                     std::align_val_t,
                     const std::nothrow_t&) noexcept {
  app::Release(block);
}
void operator delete[](void* block,
                       std::align_val_t,
                       const std::nothrow_t&) noexcept {
  app::Release(block);
}
