/*
 * Paints a small marker whose shape tells the kind of an equilibrium and, for nodes and spirals,
 * whether it is known to be stable. The public function switches the canvas to the symbol colour,
 * picks a shape and puts the old colour back. The helpers take no colour argument but draw in the
 * canvas's current colour, so they must run between those two steps.
 */
#include "draw/equilibrium_symbol.h"

#include <cstdlib>
#include <utility>

namespace draw {
namespace {

// The outline of a circle of `radius` around (col, row): the midpoint
// circle, mirrored into all eight octants.
void Circle(int col, int row, int radius, Canvas& canvas) {
  int x = 0;
  int y = radius;
  // The sign of d tells whether the midpoint between the next two candidate pixels lies inside the
  // circle (negative, y stays) or not (y steps inward). Radius 3 visits (0, 3), (1, 3) and (2, 2)
  // with d = -2, 1 and 2; then x = 3 has passed y = 1 and the loop ends.
  int d = 1 - radius;
  const std::uint8_t colour = canvas.GetColour();
  while (x <= y) {
    for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
      canvas.PutPixel(col + a, row + b, colour);
      canvas.PutPixel(col - a, row + b, colour);
      canvas.PutPixel(col + a, row - b, colour);
      canvas.PutPixel(col - a, row - b, colour);
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// A disc of radius 3: the rows of the outline Circle(…, 3) draws, filled.
void Disc(int col, int row, Canvas& canvas) {
  constexpr int kHalfWidth[] = {1, 2, 3, 3, 3, 2, 1};
  for (int k = 0; k < 7; ++k) {
    canvas.Line(col - kHalfWidth[k], row - 3 + k, col + kHalfWidth[k],
                row - 3 + k);
  }
}

void Diamond(int col, int row, bool filled, Canvas& canvas) {
  constexpr int kRadius = 4;
  if (filled) {
    for (int dy = -kRadius; dy <= kRadius; ++dy) {
      // Tapers from 0 at the two tips to 4 in the middle row, which is thus 9 pixels wide.
      const int w = kRadius - std::abs(dy);
      canvas.Line(col - w, row + dy, col + w, row + dy);
    }
    return;
  }
  canvas.Line(col, row - kRadius, col + kRadius, row);
  canvas.Line(col + kRadius, row, col, row + kRadius);
  canvas.Line(col, row + kRadius, col - kRadius, row);
  canvas.Line(col - kRadius, row, col, row - kRadius);
}

}  // namespace

void DrawEquilibriumSymbol(int col,
                           int row,
                           compute::EquilibriumKind kind,
                           std::optional<bool> stable,
                           Canvas& canvas) {
  const std::uint8_t saved = canvas.GetColour();
  canvas.SetColour(kEquilibriumColour);
  // Unknown stability is drawn open, like unstable; only Node and Spiral look at this.
  const bool filled = stable.value_or(false);
  switch (kind) {
    case compute::EquilibriumKind::Saddle:
      canvas.Line(col - 3, row - 3, col + 3, row + 3);
      canvas.Line(col - 3, row + 3, col + 3, row - 3);
      break;
    case compute::EquilibriumKind::Node:
      if (filled) {
        Disc(col, row, canvas);
      } else {
        Circle(col, row, 3, canvas);
      }
      break;
    case compute::EquilibriumKind::Spiral:
      Diamond(col, row, filled, canvas);
      break;
    case compute::EquilibriumKind::Center:
      Circle(col, row, 4, canvas);
      canvas.PutPixel(col, row, kEquilibriumColour);
      break;
    case compute::EquilibriumKind::Degenerate:
      canvas.Rectangle(col - 3, row - 3, col + 3, row + 3);
      break;
  }
  canvas.SetColour(saved);
}

}  // namespace draw
