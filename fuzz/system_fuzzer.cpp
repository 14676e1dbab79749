// Fuzz target: the phase plane service. The input's first 10 bytes choose
// the t range, the start, the accuracy, a view (none, small, wide, far
// away), up to two added starts and what to find; the rest holds the two
// formulas, dx/dt before the first newline and dy/dt after it.
// compute::Solve must never throw but std::bad_alloc, and:
//   - a compile error names the formula that fails on its own, at the same
//     place;
//   - every trajectory rises in t and holds its start; a side that ended
//     on a fault has the fault's point;
//   - nullcline points, equilibria and the separatrices' first points lie
//     in the view; each equilibrium's kind fits its eigenvalues;
//   - the dual-number evaluation gives the evaluator's value or its fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compute/solve_system.h"
#include "formula/compile_formula.h"
#include "formula/named_formula.h"
#include "fuzz_check.h"
#include "real/arithmetic_fault.h"
#include "real/real6.h"

namespace {

constexpr std::size_t kHeaderSize = 10;

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint8_t Next() {
    return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : 0;
  }
  int Signed() { return static_cast<std::int8_t>(Next()); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

struct Case {
  model::SystemProblem problem;
  compute::SolveOptions options;
};

// Short t ranges and accuracies no finer than 1e-7 keep every run quick.
Case DecodeCase(std::string_view bytes) {
  ByteReader in(bytes.substr(0, std::min(bytes.size(), kHeaderSize)));
  Case c;
  model::SetSystemDefaults(c.problem);
  const long double t_min = in.Signed() / 16.0L;
  const long double length = (1 + in.Next() % 16) / 4.0L;
  c.problem.t_min = real::StoreReal6(t_min);
  c.problem.t_max = real::StoreReal6(t_min + length);
  c.problem.start[0] = real::StoreReal6(in.Signed() / 16.0L);
  c.problem.start[1] = real::StoreReal6(in.Signed() / 16.0L);
  c.problem.accuracy = real::StoreReal6(std::pow(10.0L, -3 - in.Next() % 5));
  const int view = in.Next() % 4;
  const int starts = in.Next() % 3;
  const std::uint8_t flags = in.Next();
  const long double sx = in.Signed() / 8.0L;
  const long double sy = in.Signed() / 8.0L;
  if (view == 1) {
    c.options.view = compute::ViewRange{-1, 1, -1, 1};
  } else if (view == 2) {
    c.options.view = compute::ViewRange{-20, 30, -15, 15};
  } else if (view == 3) {
    c.options.view = compute::ViewRange{1e6L, 1e6L + 3, -1e-3L, 1e-3L};
  }
  for (int i = 0; i < starts; ++i) {
    c.options.starts.push_back({sx + i, sy - i});
  }
  c.options.nullclines = (flags & 1) != 0;
  c.options.equilibria = (flags & 2) != 0;
  c.options.separatrices = (flags & 4) != 0;
  c.options.record_steps = (flags & 8) != 0;
  const std::string_view rest =
      bytes.substr(std::min(bytes.size(), kHeaderSize));
  const std::size_t newline = rest.find('\n');
  c.problem.formulas[0] =
      std::string(rest.substr(0, std::min(newline, std::size_t{255})));
  c.problem.formulas[1] = newline == std::string_view::npos
                              ? std::string("x")
                              : std::string(rest.substr(newline + 1, 255));
  return c;
}

bool InView(const compute::ViewRange& v, model::Point p) {
  return p.x >= v.x_min && p.x <= v.x_max && p.y >= v.y_min && p.y <= v.y_max;
}

formula::SymbolTable PlaneSymbols() {
  formula::SymbolTable symbols;
  symbols.variables = {"x", "y"};
  return symbols;
}

void CheckCompileError(const Case& c, const compute::ProblemCompileError& e) {
  const std::string& text =
      c.problem.formulas[static_cast<std::size_t>(e.formula)];
  const formula::CompileResult alone =
      formula::CompileNamedFormula(text, PlaneSymbols());
  FUZZ_CHECK(!alone.ok());
  FUZZ_CHECK(*alone.error == e.error);
  if (e.formula == 1) {
    FUZZ_CHECK(
        formula::CompileNamedFormula(c.problem.formulas[0], PlaneSymbols())
            .ok());
  }
}

void CheckTrajectory(const compute::Trajectory& trajectory) {
  bool has_start = false;
  for (std::size_t i = 0; i < trajectory.points.size(); ++i) {
    if (i > 0) {
      FUZZ_CHECK(trajectory.points[i - 1].t < trajectory.points[i].t);
    }
    has_start = has_start || trajectory.points[i] == trajectory.start;
  }
  const bool faulted =
      trajectory.forward_end == compute::TrajectoryEnd::Fault ||
      trajectory.backward_end == compute::TrajectoryEnd::Fault;
  FUZZ_CHECK(faulted == trajectory.fault_at.has_value());
  FUZZ_CHECK(has_start || trajectory.points.empty());
}

void CheckEquilibrium(const compute::Solved& solved,
                      const compute::Equilibrium& e) {
  using Kind = compute::EquilibriumKind;
  FUZZ_CHECK(e.at.size() == 2);
  FUZZ_CHECK(InView(solved.view, e.PlanePoint()));
  const auto& l = e.eigenvalues;
  switch (e.kind) {
    case Kind::Saddle:
      FUZZ_CHECK(l[0].imag() == 0 && l[0].real() < 0 && l[1].real() > 0);
      break;
    case Kind::Node:
      FUZZ_CHECK(l[0].imag() == 0 && e.stable.has_value());
      FUZZ_CHECK(*e.stable == (l[1].real() < 0));
      break;
    case Kind::Spiral:
      FUZZ_CHECK(l[0].imag() != 0 && e.stable == (l[0].real() < 0));
      break;
    case Kind::Center:
      FUZZ_CHECK(l[0].imag() != 0 && !e.stable.has_value());
      break;
    case Kind::Degenerate:
      FUZZ_CHECK(!e.stable.has_value());
      break;
  }
}

// The dual evaluation's value is the evaluator's, and it faults alike.
void CheckDual(const formula::CodeField& code, double x, double y) {
  const double point[] = {x, y};
  const formula::NamedValues values{0.5, point, {}, {}};
  double plain = 0.0;
  bool plain_faults = false;
  try {
    plain = formula::EvaluateNamedFormula(code, values);
  } catch (const real::ArithmeticFault&) {
    plain_faults = true;
  }
  try {
    double gradient[2] = {};
    double d_dt = 0.0;
    const double dual =
        formula::EvaluateNamedFormulaDual(code, values, {}, gradient, d_dt);
    FUZZ_CHECK(!plain_faults);
    FUZZ_CHECK(dual == plain || (std::isnan(dual) && std::isnan(plain)));
  } catch (const real::ArithmeticFault&) {
    FUZZ_CHECK(plain_faults);
  }
}

void CheckSolved(const Case& c, const compute::Solved& solved) {
  FUZZ_CHECK(solved.trajectories.size() == 1 + c.options.starts.size());
  for (const compute::Trajectory& trajectory : solved.trajectories) {
    CheckTrajectory(trajectory);
  }
  for (const auto* lines : {&solved.f_nullcline, &solved.g_nullcline}) {
    for (const compute::Polyline& line : *lines) {
      for (const model::Point& p : line.points) {
        FUZZ_CHECK(InView(solved.view, p));
      }
    }
  }
  for (const compute::Equilibrium& e : solved.equilibria) {
    CheckEquilibrium(solved, e);
  }
  for (const compute::Separatrix& s : solved.separatrices) {
    FUZZ_CHECK(s.equilibrium >= 0 &&
               s.equilibrium < static_cast<int>(solved.equilibria.size()));
    FUZZ_CHECK(s.curve.points.front() ==
               solved.equilibria[s.equilibrium].PlanePoint());
  }
  const double x = static_cast<double>(real::LoadReal6(c.problem.start[0]));
  const double y = static_cast<double>(real::LoadReal6(c.problem.start[1]));
  CheckDual(solved.system.codes[0], x, y);
  CheckDual(solved.system.codes[1], x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Case c = DecodeCase(bytes);
  const compute::Result result = compute::Solve(c.problem, c.options);
  if (const compute::ProblemCompileError* error = result.compile_error()) {
    CheckCompileError(c, *error);
    return 0;
  }
  FUZZ_CHECK(result.ok());
  CheckSolved(c, *result.solved());
  return 0;
}
