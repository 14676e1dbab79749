#pragma once

// The small symbols that mark equilibria in the phase picture, one shape
// per kind so that each is known in a 640 × 480 bitmap without colour.

#include <cstdint>
#include <optional>

#include "compute/solve_system.h"
#include "draw/canvas.h"
#include "draw/theme.h"

namespace draw {

/// Palette index of the equilibria's symbols (white on the screen, black on
/// paper).
inline constexpr std::uint8_t kEquilibriumColour = kForegroundColour;

/// Draws the symbol of an equilibrium of `kind` centred on pixel (col, row)
/// in kEquilibriumColour, at most 9 × 9 pixels: a saddle ×, a node a disc
/// of radius 3 (filled when stable, open otherwise), a spiral a diamond of
/// radius 4 (filled when stable, open otherwise), a center a ring of radius
/// 4 with a dot in the middle, a degenerate case a 7 × 7 square. `stable`
/// as compute::Equilibrium::stable. The current colour is left unchanged.
void DrawEquilibriumSymbol(int col,
                           int row,
                           compute::EquilibriumKind kind,
                           std::optional<bool> stable,
                           Canvas& canvas);

}  // namespace draw
