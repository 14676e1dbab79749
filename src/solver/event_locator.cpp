#include "solver/event_locator.h"

#include <algorithm>
#include <cmath>

namespace solver {

namespace {

int SignOf(double value) {
  return value > 0.0 ? 1 : value < 0.0 ? -1 : 0;
}

}  // namespace

void HermiteStep::At(double t, std::span<double> out) const {
  const double h = t1_ - t0_;
  const double s = (t - t0_) / h;
  const double r = 1.0 - s;
  // The cubic through both ends with their slopes, in the nested form of
  // Hairer's dense output: y0 + s·(Δ + r·(c3 + s·c4)).
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double dy = y1_[i] - y0_[i];
    const double c3 = h * f0_[i] - dy;
    const double c4 = dy - h * f1_[i] - c3;
    out[i] = y0_[i] + s * (dy + r * (c3 + s * c4));
  }
}

EventLocator::EventLocator(EventFunctions& functions, int n)
    : functions_(functions),
      n_(static_cast<std::size_t>(n)),
      g_prev_(static_cast<std::size_t>(functions.Count())),
      g_next_(g_prev_.size()),
      sign_(g_prev_.size()),
      work_(n_),
      sample_(n_) {}

void EventLocator::Begin(double t0, std::span<const double> y0) {
  t_ = t0;
  functions_.Evaluate(t0, y0, g_prev_);
  for (std::size_t i = 0; i < sign_.size(); ++i) {
    sign_[i] = std::isnan(g_prev_[i]) ? 0 : SignOf(g_prev_[i]);
  }
}

bool EventLocator::Wanted(int i, bool up) const {
  switch (functions_.Direction(i)) {
    case model::EventDirection::Any:
      return true;
    case model::EventDirection::Up:
      return up;
    case model::EventDirection::Down:
      return !up;
  }
  return true;
}

double EventLocator::Refine(int i,
                            double a,
                            double g_a,
                            double b,
                            double g_b,
                            const StepInterpolant& dense) {
  return FindRoot(
      [&](double t) {
        dense.At(t, work_);
        return functions_.EvaluateOne(i, t, work_);
      },
      a, g_a, b, g_b);
}

void EventLocator::ScanPiece(double t_a,
                             double t_b,
                             std::span<const double> y_b,
                             const StepInterpolant& dense) {
  functions_.Evaluate(t_b, y_b, g_next_);
  for (std::size_t i = 0; i < sign_.size(); ++i) {
    const double value = g_next_[i];
    const int sign = std::isnan(value) ? 0 : SignOf(value);
    const int before = sign_[i];
    // A zero needs a known sign before; after a value of exactly 0 (or no
    // value) the next sign starts afresh, so a zero is never found twice.
    if (before != 0 && sign != before && !std::isnan(value)) {
      const int event = static_cast<int>(i);
      const double t =
          sign == 0 ? t_b : Refine(event, t_a, g_prev_[i], t_b, value, dense);
      const bool up = (before < 0) == forward_;
      if (Wanted(event, up)) {
        hits_.push_back({event, t, up});
      }
    }
    sign_[i] = sign;
    g_prev_[i] = value;
  }
}

bool EventLocator::Scan(double t_new,
                        std::span<const double> y_new,
                        const StepInterpolant& dense) {
  hits_.clear();
  states_.clear();
  const double t_old = t_;
  forward_ = t_new >= t_old;
  constexpr int kPieces = kEventScanPoints + 1;
  double t_a = t_old;
  bool stop = false;
  for (int k = 1; k <= kPieces && !stop; ++k) {
    const std::size_t first = hits_.size();
    if (k < kPieces) {
      const double t_b = t_old + (t_new - t_old) * k / kPieces;
      dense.At(t_b, sample_);
      ScanPiece(t_a, t_b, sample_, dense);
      t_a = t_b;
    } else {
      ScanPiece(t_a, t_new, y_new, dense);
    }
    // Zeros of different functions in one piece, in the order reached.
    std::sort(hits_.begin() + static_cast<std::ptrdiff_t>(first), hits_.end(),
              [this](const EventHit& p, const EventHit& q) {
                return forward_ ? p.t < q.t : p.t > q.t;
              });
    for (std::size_t h = first; h < hits_.size(); ++h) {
      if (functions_.Stops(hits_[h].event)) {
        hits_.resize(h + 1);
        stop = true;
        break;
      }
    }
  }
  for (const EventHit& hit : hits_) {
    const std::size_t at = states_.size();
    states_.resize(at + n_);
    const std::span<double> state(states_.data() + at, n_);
    if (hit.t == t_new) {
      std::copy(y_new.begin(), y_new.end(), state.begin());
    } else {
      dense.At(hit.t, state);
    }
  }
  t_ = t_new;
  return !stop;
}

}  // namespace solver
