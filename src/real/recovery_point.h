#pragma once

#include <optional>

#include "real/arithmetic_fault.h"

namespace real {

/// Runs `guarded` as a guarded operation with a recovery point: returns
/// nothing when it completes, or the kind of the ArithmeticFault that
/// unwound out of it. Nothing is rolled back: whatever the abandoned calls
/// wrote stays written. Faults in a later call are caught again. Any other
/// exception passes through to the caller.
template <typename Guarded>
std::optional<Fault> RunWithRecoveryPoint(Guarded&& guarded) {
  try {
    guarded();
    return std::nullopt;
  } catch (const ArithmeticFault& fault) {
    return fault.kind();
  }
}

/// Leaves the guarded operation that is running with a fault of `kind`.
[[noreturn]] inline void ReturnToRecoveryPoint(Fault kind) {
  RaiseFault(kind);
}

}  // namespace real
