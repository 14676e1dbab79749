// The run of a bifurcation diagram: the starts, each branch traced both
// ways from its start, its special points located, the other branch at
// each branch point followed in turn; then the cycles of the Hopf points.
#include "compute/continuation.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <deque>

#include "compute/bifurcation_points.h"
#include "compute/branch_tracer.h"
#include "compute/cycle_branch.h"
#include "compute/parameter_field.h"
#include "compute/progress_reporter.h"
#include "compute/solve_system.h"
#include "formula/parameters.h"
#include "real/real6.h"

namespace compute {

namespace {

double Norm(std::span<const double> v) {
  double sum = 0.0;
  for (const double x : v) {
    sum += x * x;
  }
  return std::sqrt(sum);
}

// The distance from u to the segment from a to b.
double DistanceToSegment(std::span<const double> u,
                         std::span<const double> a,
                         std::span<const double> b) {
  double along = 0.0;
  double length = 0.0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    along += (u[i] - a[i]) * (b[i] - a[i]);
    length += (b[i] - a[i]) * (b[i] - a[i]);
  }
  const double s = length > 0.0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const double d = u[i] - (a[i] + s * (b[i] - a[i]));
    sum += d * d;
  }
  return std::sqrt(sum);
}

ContinuationPoint PointOf(const BranchPoint& point) {
  ContinuationPoint u = point.state;
  u.push_back(point.value);
  return u;
}

BranchPoint BranchPointOf(const TracedPoint& traced) {
  BranchPoint point;
  point.state.assign(traced.u.begin(), traced.u.end() - 1);
  point.value = traced.u.back();
  point.stable = traced.stable;
  point.unstable_dimension = traced.unstable;
  return point;
}

// The equilibria of the problem at the parameter value p in the box its
// trajectory spans (as the phase picture finds them).
std::vector<std::vector<double>> EquilibriaInBox(
    const model::OdeProblem& problem,
    std::size_t parameter,
    double p) {
  model::OdeProblem at = problem;
  at.parameters[parameter].Set(real::StoreReal6(p));
  SolveOptions options;
  options.equilibria = true;
  Result run = Solve(at, options);
  std::vector<std::vector<double>> found;
  if (const Solved* solved = run.solved()) {
    for (const Equilibrium& e : solved->equilibria) {
      found.push_back(e.at);
    }
  }
  return found;
}

class DiagramRun {
 public:
  DiagramRun(ParameterField& field, BranchTracer& tracer, Diagram& diagram)
      : field_(field), tracer_(tracer), diagram_(diagram) {}

  // Follows the branch through the equilibrium x at p unless it lies on a
  // branch already; then the branches at its branch points.
  void StartAt(const std::vector<double>& x, double p) {
    std::optional<std::vector<double>> root = EquilibriumAt(field_, x, p);
    if (!root) {
      return;
    }
    ContinuationPoint u = *root;
    u.push_back(p);
    if (OnKnownBranch(u)) {
      return;
    }
    std::optional<std::vector<double>> tangent = tracer_.NullVector(u, 1.0);
    if (!tangent) {
      return;
    }
    if (std::optional<TracedPoint> start =
            tracer_.Describe(u, std::move(*tangent))) {
      Follow(*start);
    }
    while (!pending_.empty()) {
      const TracedPoint next = std::move(pending_.front());
      pending_.pop_front();
      Follow(next);
    }
  }

 private:
  // A branch through `start`: both sides joined in the order of
  // start.tangent, its special points located.
  void Follow(const TracedPoint& start) {
    TracedPoint backward = start;
    for (double& value : backward.tangent) {
      value = -value;
    }
    Branch branch;
    std::vector<TracedPoint> before =
        tracer_.TraceSide(backward, branch.first_end);
    std::vector<TracedPoint> after = tracer_.TraceSide(start, branch.last_end);
    std::vector<TracedPoint> points;
    points.reserve(before.size() + 1 + after.size());
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      TracedPoint point = std::move(*it);
      for (double& value : point.tangent) {
        value = -value;
      }
      point.bordered_det = -point.bordered_det;  // one row of it negated
      points.push_back(std::move(point));
    }
    points.push_back(start);
    points.insert(points.end(), after.begin(), after.end());
    const int index = static_cast<int>(diagram_.branches.size());
    branch.kind = BranchKind::Equilibria;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i > 0) {
        AddSpecialPoints(index, points[i - 1], points[i], branch);
      }
      branch.points.push_back(BranchPointOf(points[i]));
    }
    diagram_.branches.push_back(std::move(branch));
  }

  // The special points the step from a to b brackets, located, recorded
  // and put into the branch between the two.
  void AddSpecialPoints(int index,
                        const TracedPoint& a,
                        const TracedPoint& b,
                        Branch& branch) {
    std::vector<std::pair<SpecialKind, LocatedPoint>> found;
    for (const SpecialKind kind : BracketedKinds(a, b)) {
      std::optional<LocatedPoint> located =
          LocateSpecialPoint(tracer_, kind, a, b);
      if (located && !Known(kind, located->u)) {
        found.emplace_back(kind, std::move(*located));
      }
    }
    // In the order of the branch.
    std::sort(found.begin(), found.end(), [&](const auto& l, const auto& r) {
      return DistanceToSegment(l.second.u, a.u, a.u) <
             DistanceToSegment(r.second.u, a.u, a.u);
    });
    for (const auto& [kind, located] : found) {
      SpecialPoint special;
      special.kind = kind;
      special.value = located.u.back();
      special.state.assign(located.u.begin(), located.u.end() - 1);
      special.branch = index;
      special.frequency = located.frequency;
      diagram_.special_points.push_back(special);
      BranchPoint point;
      point.value = special.value;
      point.state = special.state;
      // The stable side's solid line reaches the special point.
      point.stable = a.stable || b.stable;
      point.unstable_dimension = std::min(a.unstable, b.unstable);
      branch.points.push_back(std::move(point));
      if (kind == SpecialKind::Branch) {
        QueueOtherBranch(located.u, a.tangent);
      }
    }
  }

  // Whether a special point of `kind` (or a branch point, which a fold's
  // system finds too) is recorded at u already.
  bool Known(SpecialKind kind, const ContinuationPoint& u) const {
    const double tolerance = 1e-6 * (1.0 + Norm(u));
    for (const SpecialPoint& known : diagram_.special_points) {
      if (known.kind != kind && known.kind != SpecialKind::Branch) {
        continue;
      }
      ContinuationPoint at = known.state;
      at.push_back(known.value);
      double distance = 0.0;
      for (std::size_t i = 0; i < u.size(); ++i) {
        distance = std::max(distance, std::fabs(at[i] - u[i]));
      }
      if (distance <= tolerance) {
        return true;
      }
    }
    return false;
  }

  // The other branch through the branch point u, unless its first step
  // lands on a branch known already.
  void QueueOtherBranch(const ContinuationPoint& u,
                        std::span<const double> tangent) {
    std::optional<std::vector<double>> direction =
        SecondDirection(field_, u, tangent);
    if (!direction) {
      return;
    }
    ContinuationPoint predicted = u;
    for (std::size_t i = 0; i < u.size(); ++i) {
      predicted[i] += tracer_.steps().initial * (*direction)[i];
    }
    auto first = tracer_.Correct(predicted, *direction);
    if (!first || OnKnownBranch(first->first)) {
      return;
    }
    if (std::optional<TracedPoint> start =
            tracer_.Describe(u, std::move(*direction))) {
      pending_.push_back(std::move(*start));
    }
  }

  bool OnKnownBranch(const ContinuationPoint& u) const {
    const double tolerance =
        0.05 * tracer_.steps().largest + 1e-9 * (1.0 + Norm(u));
    for (const Branch& branch : diagram_.branches) {
      for (std::size_t i = 0; i + 1 < branch.points.size(); ++i) {
        if (DistanceToSegment(u, PointOf(branch.points[i]),
                              PointOf(branch.points[i + 1])) <= tolerance) {
          return true;
        }
      }
      if (branch.points.size() == 1 &&
          DistanceToSegment(u, PointOf(branch.points[0]),
                            PointOf(branch.points[0])) <= tolerance) {
        return true;
      }
    }
    return false;
  }

  ParameterField& field_;
  BranchTracer& tracer_;
  Diagram& diagram_;
  std::deque<TracedPoint> pending_;
};

// The branch of cycles of each Hopf point, after the equilibria.
void AddCycles(const model::OdeProblem& problem,
               const ContinuationOptions& options,
               int parameter,
               const ContinuationSteps& steps,
               ProgressReporter& progress,
               Diagram& diagram) {
  CompiledSystem system;
  if (CompileSystem(problem, system)) {
    return;
  }
  const std::vector<SpecialPoint> special = diagram.special_points;
  for (const SpecialPoint& point : special) {
    if (point.kind != SpecialKind::Hopf) {
      continue;
    }
    Branch cycles = FollowCycles(system, parameter, point, steps.lo, steps.hi,
                                 options.period_limit, progress);
    if (!cycles.points.empty()) {
      diagram.branches.push_back(std::move(cycles));
    }
  }
}

}  // namespace

ContinuationResult Continue(const model::OdeProblem& problem,
                            const ContinuationOptions& options) {
  assert(options.from != options.to);
  const std::optional<int> index =
      formula::FindParameter(problem.parameters, options.parameter);
  assert(index);
  CompiledSystem compiled;
  if (auto error =
          ParameterField::Compile(problem, options.parameter, compiled)) {
    return *error;
  }
  Diagram diagram;
  diagram.parameter = problem.parameters[static_cast<std::size_t>(*index)].name;
  diagram.variables = problem.variables;
  diagram.from = options.from;
  diagram.to = options.to;
  ParameterField field(compiled, problem.t0);
  const ContinuationSteps steps = StepsFor(options.from, options.to);
  ProgressReporter progress(options.progress, 1);
  progress.BeginPart(Progress::Pass::Continuation, options.from, options.to);
  BranchTracer tracer(field, steps, progress);
  DiagramRun run(field, tracer, diagram);
  const auto parameter = static_cast<std::size_t>(*index);
  try {
    run.StartAt(problem.start, options.from);
    for (const double p : {options.from, options.to}) {
      for (const std::vector<double>& x :
           EquilibriaInBox(problem, parameter, p)) {
        run.StartAt(x, p);
      }
    }
    if (options.cycles) {
      AddCycles(problem, options, *index, steps, progress, diagram);
    }
  } catch (const CancelRequest&) {
    return Cancelled{};
  }
  return diagram;
}

}  // namespace compute
