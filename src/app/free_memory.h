#pragma once

#include <cstddef>

namespace app {

/// The heap budget the free-memory display counts down from when the
/// process has no lower data limit (RLIMIT_DATA).
inline constexpr std::size_t kHeapBudgetBytes = 16 * 1024 * 1024;

/// Bytes the allocator has handed out and not yet taken back: everything
/// `new` and `malloc` hold in this process, the libraries' blocks included.
/// Read from the allocator's own statistics (mallinfo2, or the sanitizer's
/// count in a sanitizer build); nothing is counted by the program itself.
std::size_t HeapBytesInUse();

/// The heap budget: kHeapBudgetBytes, or the soft data limit of the process
/// when that is lower.
std::size_t HeapBudgetBytes();

/// Free bytes for the desktop's display: the budget minus the bytes in use,
/// at least 0.
std::size_t FreeHeapBytes();

}  // namespace app
