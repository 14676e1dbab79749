#pragma once

#include <string>
#include <vector>

#include "model/definition.h"
#include "model/method.h"
#include "model/parameter.h"
#include "real/real6.h"

namespace model {

/// At most this many equations in one problem.
inline constexpr int kMaxOdeEquations = 10;

/// A system of n first-order equations d variables[i]/dt = formulas[i] as
/// the desktop and its problem files hold it: the right-hand sides as typed
/// (CP437 bytes, at most kMaxFormulaLength each), the start value of each
/// variable at t_min, the t range t_min..t_max, the accuracy e, the values
/// of its named parameters, its helper definitions and the method. The
/// plane system of two equations has the variables x and y. The three
/// vectors have one entry per equation (1..kMaxOdeEquations of them).
struct SystemProblem {
  /// The state variables' names in order (x, y; or S, I, R …).
  std::vector<std::string> variables;
  /// d variables[i] / dt, as typed.
  std::vector<std::string> formulas;
  /// variables[i] at t_min.
  std::vector<real::Real6> start;
  real::Real6 t_min;
  real::Real6 t_max;
  real::Real6 accuracy;
  Parameters parameters{};
  /// Named helper expressions in order (see OdeProblem::definitions).
  Definitions definitions{};
  /// The engine's method; the accuracy e is its rtol and atol.
  Method method = Method::Dopri5;
  /// The numbers above as typed as text (the command line, a problem file):
  /// their nearest binary64, which the engine takes in place of the 6-byte
  /// reals (see TypedDouble); none for a value the dialog set. `start` has
  /// one entry per equation or none. Not compared: two problems are equal
  /// when what the desktop holds of them is.
  struct Typed {
    std::vector<TypedDouble> start;
    TypedDouble t_min;
    TypedDouble t_max;
    TypedDouble accuracy;
  } typed{};

  /// The typed start of equation i, or nothing.
  TypedDouble TypedStart(std::size_t i) const {
    return i < typed.start.size() ? typed.start[i] : std::nullopt;
  }

  int Dimension() const { return static_cast<int>(variables.size()); }
  friend bool operator==(const SystemProblem& a, const SystemProblem& b) {
    return a.variables == b.variables && a.formulas == b.formulas &&
           a.start == b.start && a.t_min == b.t_min && a.t_max == b.t_max &&
           a.accuracy == b.accuracy && a.parameters == b.parameters &&
           a.definitions == b.definitions && a.method == b.method;
  }
};

/// Assigns the built-in system: the pendulum dx/dt = y, dy/dt = -sin(x)
/// for t from 0 to 20 from (1, 0), accuracy 1E-9.
void SetSystemDefaults(SystemProblem& problem);

/// The plane system dx/dt = `dx`, dy/dt = `dy` from (`x_start`, `y_start`)
/// with the other values of the built-in system.
SystemProblem PlaneSystem(std::string dx,
                          std::string dy,
                          long double x_start = 1.0L,
                          long double y_start = 0.0L);

}  // namespace model
