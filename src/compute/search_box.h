#pragma once

// The box of state space where equilibria of n variables are searched, and
// the starting points that cover it.

#include <span>
#include <vector>

namespace compute {

/// A box of state space: variable i runs from min[i] to max[i] (min[i] <
/// max[i], both finite; min and max hold n values each).
struct SearchBox {
  std::vector<double> min;
  std::vector<double> max;

  int Dimension() const { return static_cast<int>(min.size()); }
};

/// The box spanned by `states` (count × dimension values, state after
/// state; dimension >= 1), widened by a tenth of its width on each side. A
/// side where every state has the same value v becomes v ± max(1, |v|).
/// Components that are not finite are left out; a variable without any
/// finite value gets -1 to 1.
SearchBox SearchBoxAround(std::span<const double> states, int dimension);

/// SearchBoxAround of the states of all `parts` together.
SearchBox SearchBoxAround(std::span<const std::span<const double>> parts,
                          int dimension);

/// The deterministic starting points of an equilibrium search in `box`,
/// each of box.Dimension() values, centre first: for up to six variables
/// the centres of the box's 3^n equal cells (the centre among them), then
/// `scattered` points of the Halton sequence (bases 2, 3, 5, … one prime
/// per variable), which fill the box evenly in any dimension.
std::vector<std::vector<double>> SearchStarts(const SearchBox& box,
                                              int scattered = 256);

}  // namespace compute
