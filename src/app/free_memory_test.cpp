#include "app/free_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace app {
namespace {

// Tells the compiler that `block` is used: clang otherwise drops a new or
// malloc whose block is never read, and the heap would not change.
void Escape(void* block) {
  asm volatile("" : : "g"(block) : "memory");
}

TEST(FreeMemoryTest, FollowsAllocationsOfEveryKind) {
  // Small blocks come from the arena, a large one is mapped on its own; both
  // must count, whether made with new or with malloc.
  for (std::size_t size : {std::size_t{4096}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    const std::size_t before = FreeHeapBytes();
    auto block = std::make_unique<char[]>(size);
    block[0] = 1;
    Escape(block.get());
    const std::size_t with_new = FreeHeapBytes();
    void* raw = std::malloc(size);
    ASSERT_NE(raw, nullptr);
    Escape(raw);
    const std::size_t with_malloc = FreeHeapBytes();
    EXPECT_LE(with_new + size, before);
    EXPECT_LE(with_malloc + size, with_new);
    std::free(raw);
    block.reset();
    EXPECT_EQ(FreeHeapBytes(), before);
  }
}

TEST(FreeMemoryTest, NeverExceedsTheBudget) {
  EXPECT_LE(HeapBudgetBytes(), kHeapBudgetBytes);
  EXPECT_GT(HeapBudgetBytes(), 0u);
  EXPECT_LE(FreeHeapBytes(), HeapBudgetBytes());
}

}  // namespace
}  // namespace app
