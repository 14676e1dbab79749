#pragma once

// The picture of a bifurcation diagram on the 640 × 480 layout of the
// other pictures: the varied parameter across, one variable up, each by the
// 1-2-5 rule; branches of equilibria as lines (solid where stable, dashed
// where not), cycles as their least and greatest value of the variable
// (filled dots when stable, open ones when not), and the special points
// marked and labelled LP (fold), HB (Hopf) and BP (branch point).

#include <cstdint>
#include <string_view>

#include "compute/continuation.h"
#include "draw/canvas.h"
#include "draw/draw_plot.h"
#include "draw/phase_axes.h"

namespace draw {

/// Palette indices of the diagram: the branches of equilibria and the
/// special points' marks and labels (cycles take the equilibria's symbols'
/// kEquilibriumColour).
inline constexpr std::uint8_t kEquilibriumBranchColour = kCurveColour;
inline constexpr std::uint8_t kSpecialPointColour = 12;  // light red

/// The axes of the diagram: the parameter's range across (from..to in
/// rising order), the range of variable `variable` over every point up (a
/// cycle's least and greatest value included); a variable without any
/// finite value gets [0, 0].
PictureAxes DiagramAxes(const compute::Diagram& diagram, int variable);

/// The label of a special point: "LP", "HB" or "BP".
std::string_view SpecialPointLabel(compute::SpecialKind kind);

/// Draws the diagram with variable `variable` (an index into
/// diagram.variables) up, bottom to top: frame, band (`band`'s hint and
/// prefix + `equation`, CP437), the axes of DiagramAxes named by the
/// parameter and the variable, the branches of equilibria, the cycles, the
/// special points.
void DrawDiagramPicture(const compute::Diagram& diagram,
                        int variable,
                        std::string_view equation,
                        const BandTexts& band,
                        Canvas& canvas);

/// The same in `axes` (another view: FitAxes of its ranges); what lies
/// outside the plot area is cut off.
void DrawDiagramPicture(const compute::Diagram& diagram,
                        int variable,
                        const PictureAxes& axes,
                        std::string_view equation,
                        const BandTexts& band,
                        Canvas& canvas);

}  // namespace draw
