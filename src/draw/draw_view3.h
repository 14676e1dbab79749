#pragma once

// The 3-D view of a system: the trajectories' whole states in three chosen
// coordinates, projected from a box with labelled edges. Turning the view
// only projects the same states again; nothing is computed.

#include <array>
#include <cstdint>
#include <string_view>

#include "compute/solve_system.h"
#include "draw/canvas.h"
#include "draw/draw_phase.h"
#include "draw/draw_plot.h"
#include "model/nice_ticks.h"
#include "model/projection3.h"

namespace draw {

/// The colour of the box's edges that carry no ticks (the three that do
/// are drawn in kGridColour).
inline constexpr std::uint8_t kBoxColour = 8;
/// Tick marks stand this many pixels out from their edge.
inline constexpr int kBoxTickLength = 5;

/// The box of the 3-D view of `solved`: each of the axes' three coordinates
/// (horizontal, vertical, depth) fitted by the 1-2-5 rule to its range over
/// every point of the first trajectory with points and every point of the
/// others that lies within a thousand times that range's scale (the
/// largest of its size, its ends' magnitudes and 1) of it; [−1, 1] where
/// there is none.
std::array<model::NiceAxis, 3> BoxAxes(const compute::Solved& solved);

/// Which edge of the box carries the ticks of axis `axis` (0, 1, 2) under
/// `projection`: the unit coordinates of the other two axes on that edge
/// (in axis order). The first two axes take the lowest of their four
/// parallel edges on the screen, the third the leftmost; between edges that
/// fall on one another, the one nearer the eye.
std::array<double, 2> TickEdge(const model::Projection3& projection, int axis);

/// The 3-D view of `solved` (its axes have a depth): frame and band as in
/// DrawPhasePicture; the box of BoxAxes seen as layers.view3 says, its
/// edges in kBoxColour, and on one edge per axis (TickEdge) the ticks, their
/// labels (model::TickLabel; one that would cover an earlier text, where two
/// axes meet, is left out) and the axis's name in kGridColour; then the
/// trajectories in their colours (as DrawPhasePicture colours them), as
/// dots or, with layers.lines, joined; the equilibria of every variable
/// (layers.equilibria) with their symbols; the legend.
void DrawView3Picture(const compute::Solved& solved,
                      std::string_view equation,
                      const BandTexts& band,
                      const PhaseLayers& layers,
                      Canvas& canvas);

}  // namespace draw
