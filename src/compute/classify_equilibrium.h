#pragma once

// The classification of an equilibrium of n variables: its kind from the
// eigenvalues of the Jacobian there, and for a saddle of two variables the
// eigenvectors its separatrices start along.

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "compute/solve_system.h"

namespace compute {

/// The equilibrium at `at` with Jacobian `jacobian` (∂f_i/∂x_j row-major,
/// n × n values for the n = at.size() values of `at`, n >= 1). Its kind:
/// - Degenerate: an eigenvalue vanishes to working precision (1e-9 of the
///   largest entry of the Jacobian), or the Jacobian has an entry that is
///   not finite (eigenvalues then empty) or none that is not 0 (so for one
///   variable only a derivative of exactly 0);
/// - Center: a complex pair's real part vanishes to that precision;
/// - Saddle: real parts of both signs;
/// - Spiral: a complex pair, all real parts of one sign;
/// - Node: all eigenvalues real, of one sign.
/// For a saddle of two variables it adds the unit eigenvectors of both
/// eigenvalues (eigenvalues[0], the stable one, first): of the two rows of
/// J − λ the one that says more, turned by a right angle, with λ taken to
/// extended precision.
///
/// Warning: in binary64 a double eigenvalue of a Jacobian that is not
/// diagonal comes out split by up to √ε (about 1e-8) of its size, often as
/// a complex pair. A pair whose imaginary part is below 1e-7 of the largest
/// entry therefore counts as a double real eigenvalue (and is reported
/// with imaginary part 0), so a node is not called a spiral; a real spiral
/// that slow is not told from a node.
Equilibrium ClassifyEquilibrium(std::vector<double> at,
                                std::span<const double> jacobian);

}  // namespace compute
