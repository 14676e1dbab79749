#pragma once

#include "real/arithmetic_fault.h"

namespace real {

/// Runs `guarded` as a guarded operation with a recovery point: returns 0 when
/// it completes, or the fault code when an ArithmeticFault (200, 205, 207)
/// unwinds out of it. Nothing is rolled back: whatever the abandoned calls
/// wrote stays written. Faults in a later call are caught again. Any other
/// exception passes through to the caller.
template <typename Guarded>
int RunWithRecoveryPoint(Guarded&& guarded) {
  try {
    guarded();
    return 0;
  } catch (const ArithmeticFault& fault) {
    return fault.code();
  }
}

/// Leaves the guarded operation that is running with `code` (non-zero).
[[noreturn]] inline void ReturnToRecoveryPoint(int code) {
  RaiseFault(code);
}

}  // namespace real
