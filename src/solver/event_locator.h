#pragma once

// Events of an integration: the zeros of functions g_i(t, y), found on the
// dense output of each accepted step. The step is scanned at a few
// interior points as well as at its ends, so that a pair of crossings
// inside one step is not lost, and each bracketed zero is refined on the
// interpolant to full precision.

#include <span>
#include <vector>

#include "model/event.h"
#include "solver/integrate_ode.h"

namespace solver {

/// The functions whose zeros are the events.
class EventFunctions {
 public:
  virtual ~EventFunctions() = default;

  /// The number of functions (>= 1).
  virtual int Count() const = 0;

  /// Every g_i(t, y) into g (Count() values). A function that cannot be
  /// evaluated there (a fault) gives NaN; never throws.
  virtual void Evaluate(double t,
                        std::span<const double> y,
                        std::span<double> g) = 0;

  /// g_i(t, y) alone (NaN where it faults); never throws.
  virtual double EvaluateOne(int i, double t, std::span<const double> y) = 0;

  virtual model::EventDirection Direction(int i) const = 0;
  /// Whether the integration ends at the first zero of g_i.
  virtual bool Stops(int i) const = 0;
};

/// The dense output over one accepted step.
class StepInterpolant {
 public:
  virtual ~StepInterpolant() = default;
  /// The state at t between the step's ends (ends included) into out.
  virtual void At(double t, std::span<double> out) const = 0;
};

/// The cubic Hermite interpolant of a step from its two ends and the
/// slopes there; the spans must outlive it.
class HermiteStep final : public StepInterpolant {
 public:
  HermiteStep(double t0,
              std::span<const double> y0,
              std::span<const double> f0,
              double t1,
              std::span<const double> y1,
              std::span<const double> f1)
      : t0_(t0), t1_(t1), y0_(y0), f0_(f0), y1_(y1), f1_(f1) {}
  void At(double t, std::span<double> out) const override;

 private:
  double t0_;
  double t1_;
  std::span<const double> y0_;
  std::span<const double> f0_;
  std::span<const double> y1_;
  std::span<const double> f1_;
};

/// The dense output of an accepted step of OdeIntegrator.
class OdeStepInterpolant final : public StepInterpolant {
 public:
  explicit OdeStepInterpolant(const OdeStep& step) : step_(step) {}
  void At(double t, std::span<double> out) const override {
    step_.Interpolate(t, out);
  }

 private:
  const OdeStep& step_;
};

/// Interior points at which each step is scanned besides its ends.
inline constexpr int kEventScanPoints = 2;

/// A located zero: which function, where, and the way g crossed (up: from
/// negative to positive as t rises).
struct EventHit {
  int event = 0;
  double t = 0.0;
  bool up = false;
};

/// Scans accepted steps for zeros of the functions. A zero counts when g
/// changes sign (a value of exactly 0 is a zero, reported once at that
/// point: the next sign, whichever it is, starts afresh), and when its
/// direction is the function's. A zero exactly at a step's end belongs to
/// that step. Allocates only while hits are kept.
class EventLocator {
 public:
  /// For `functions` (which must outlive it) over states of n components.
  EventLocator(EventFunctions& functions, int n);

  /// The start of a run: the signs at (t0, y0). A function that is 0 at
  /// the start has no zero there.
  void Begin(double t0, std::span<const double> y0);

  /// The step from the previous step's end (or the start) to (t_new,
  /// y_new), with its dense output. Afterwards hits() holds the zeros found
  /// in it in the order the integration reaches them, up to and including
  /// the first one of a stopping function; returns false when there is
  /// such a one.
  bool Scan(double t_new,
            std::span<const double> y_new,
            const StepInterpolant& dense);

  /// The zeros of the last Scan and the state at each (n values each).
  std::span<const EventHit> hits() const { return hits_; }
  std::span<const double> StateOf(std::size_t hit) const {
    return std::span<const double>(states_).subspan(hit * n_, n_);
  }

 private:
  // Scans the piece from t_a to (t_b, y_b); adds its zeros to hits_.
  void ScanPiece(double t_a,
                 double t_b,
                 std::span<const double> y_b,
                 const StepInterpolant& dense);
  double Refine(int i,
                double a,
                double g_a,
                double b,
                double g_b,
                const StepInterpolant& dense);
  bool Wanted(int i, bool up) const;

  EventFunctions& functions_;
  std::size_t n_;
  bool forward_ = true;
  double t_ = 0.0;
  std::vector<double> g_prev_;
  std::vector<double> g_next_;
  std::vector<int> sign_;
  std::vector<double> work_;    // the interpolant during a refinement
  std::vector<double> sample_;  // the state at a scanned interior point
  std::vector<EventHit> hits_;
  std::vector<double> states_;
};

/// Illinois' variant of regula falsi on g over [a, b], where g(a) and g(b)
/// have opposite signs (neither 0): a point where g is 0 or that lies
/// within a few units in the last place of the zero. `g` may return NaN:
/// the search then halves the bracket.
template <typename G>
double FindRoot(G&& g, double a, double g_a, double b, double g_b);

}  // namespace solver

#include "solver/event_locator_root.h"
