#pragma once

// The equilibria of n variables in a box: Newton's method from starts that
// cover the box, each root classified by the eigenvalues of its Jacobian.

#include <functional>
#include <span>
#include <vector>

#include "compute/classify_equilibrium.h"
#include "compute/search_box.h"

namespace compute {

/// f and its Jacobian at the state x (n values): writes f(x) into `value`
/// (n values) and ∂f_i/∂x_j row-major into `jacobian` (n × n values).
/// Throws real::ArithmeticFault where f is undefined; a value that is not
/// finite counts as undefined too.
using FieldWithJacobian = std::function<void(std::span<const double> x,
                                             std::span<double> value,
                                             std::span<double> jacobian)>;

/// The equilibria of `field` in `box` (n = box.Dimension(), 1 … 10), in
/// rising order of the first variable, then the second, …: Newton's method
/// with a backtracking line search from every point of SearchStarts(box),
/// iterated until the step is at the rounding level of binary64. A start
/// where the field faults, or whose iteration faults at every damped
/// trial, stalls away from a root or leaves the box far behind, finds
/// nothing. Roots outside the box (by more than 1e-7 of its width) are
/// dropped, roots within 1e-7 of the box's width of each other in every
/// variable are one, and each is classified by ClassifyEquilibrium.
///
/// Warning: a multiple root (f and its Jacobian both vanish, as x³ at 0
/// when f is rounded) is only found to the rounding noise of f around it
/// (about 1e-6 of the box for a triple root), and starts that stop at
/// different places in that noise can list it more than once.
std::vector<Equilibrium> FindEquilibriaNd(const FieldWithJacobian& field,
                                          const SearchBox& box);

}  // namespace compute
