#include "compute/progress_reporter.h"

#include <algorithm>
#include <cmath>

namespace compute {

void ProgressReporter::Report(long double x) {
  if (!callback_) {
    countdown_ = kNever;
    return;
  }
  countdown_ = kInterval;
  const long double span = to_ - from_;
  double within = span != 0.0L ? static_cast<double>((x - from_) / span) : 0.0;
  if (!std::isfinite(within)) {
    within = 0.0;
  }
  within = std::clamp(within, 0.0, 1.0);
  Progress progress;
  progress.pass = pass_;
  progress.x = x;
  // A job whose parts were counted before all were known (the branches of
  // a system's saddles) stays at 1 for those beyond the count.
  progress.fraction = std::min((std::max(part_ - 1, 0) + within) / parts_, 1.0);
  if (!callback_(progress)) {
    throw CancelRequest{};
  }
}

}  // namespace compute
