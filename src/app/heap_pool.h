#pragma once

#include <cstddef>

namespace app {

/// The pool the program's own allocations (every C++ `new`) are counted
/// against. The desktop shows how much of it is free; the count is kept by
/// the program's replacement of the global operators new and delete.
/// Exceeding the pool is not an error: the free amount then reads 0.
inline constexpr std::size_t kHeapPoolBytes = 4 * 1024 * 1024;

/// Bytes currently allocated with `new` (the usable size of each block).
std::size_t HeapBytesInUse();

/// Free bytes of the pool: kHeapPoolBytes minus the bytes in use, at least 0.
std::size_t FreeHeapBytes();

}  // namespace app
