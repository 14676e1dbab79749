/*
 * Turns an axis scale into a range of long double values and computes zoomed and panned ranges as
 * new values; the range passed in stays unchanged.
 */
#include "ui/explorer/plot_view.h"

#include "real/real6.h"

namespace ui {

compute::ViewRange ViewOf(const model::AxisScale& scale) {
  return {real::LoadReal6(scale.x_axis_min), real::LoadReal6(scale.x_axis_max),
          real::LoadReal6(scale.y_axis_min), real::LoadReal6(scale.y_axis_max)};
}

compute::ViewRange ZoomView(const compute::ViewRange& view,
                            long double x,
                            long double y,
                            long double factor) {
  // The distances to both ends are scaled: -8 to 0 about -2 by 0.5 gives -5 to -1.
  return {x - (x - view.x_min) * factor, x + (view.x_max - x) * factor,
          y - (y - view.y_min) * factor, y + (view.y_max - y) * factor};
}

compute::ViewRange PanView(const compute::ViewRange& view, int right, int up) {
  // Negative counts move left or down.
  const long double dx = (view.x_max - view.x_min) / 4.0L * right;
  const long double dy = (view.y_max - view.y_min) / 4.0L * up;
  return {view.x_min + dx, view.x_max + dx, view.y_min + dy, view.y_max + dy};
}

}  // namespace ui
