#pragma once

// The layers the options ask for, as DrawLayeredPlot takes them: over a
// picture just computed (solve) and over a stored one (render).

#include <optional>
#include <span>
#include <vector>

#include "cli/picture_options.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "formula/code_field.h"

namespace cli {

/// The values of a computed curve's points.
std::vector<draw::CurveValue> CurveValues(const compute::Curve& curve);

/// The layers of `picture`: the field of `code` (which must outlive the
/// result) when asked for, the problem's curve as values when `curve` is
/// set, and `added` as the added solutions in their order.
draw::PictureLayers LayersOf(const PictureOptions& picture,
                             const formula::CodeField& code,
                             std::optional<std::vector<draw::CurveValue>> curve,
                             std::span<const compute::Curve> added);

/// The accuracy for the field and the solutions added to a stored picture
/// (a plot file holds none): that of QKR.PAR, or the default one when it is
/// missing or unreadable.
long double StoredPictureAccuracy();

}  // namespace cli
