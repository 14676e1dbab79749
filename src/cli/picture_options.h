#pragma once

// The options of the picture's layers and theme: --field, --lines,
// --start X,Y (repeatable), --view XMIN,XMAX,YMIN,YMAX, --theme light|dark.

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "compute/solve.h"
#include "draw/draw_layers.h"
#include "draw/theme.h"
#include "messages/language.h"

namespace cli {

/// The option specs of the layers (solve) and of the theme (solve, render).
extern const std::vector<OptionSpec> kLayerOptions;
extern const OptionSpec kThemeOption;

struct PictureOptions {
  draw::Layers layers;
  std::vector<compute::Point> starts;
  /// --start NAME=VALUE,… (systems): states named by their variables.
  std::vector<std::string> named_starts;
  std::optional<compute::ViewRange> view;
  draw::Theme theme = draw::Theme::Dark;

  /// True when the picture differs from the plain one by anything but the
  /// theme (another view, added curves, lines, the field, isoclines).
  bool HasLayers() const {
    return layers.field || layers.lines || layers.isoclines ||
           !starts.empty() || !named_starts.empty() || view;
  }
};

/// Reads the layer and theme options of `parsed` (those it holds). Numbers
/// are read as the input dialog reads them (Real6). On a bad value writes
/// one line "dglplot: ..." to `err` and returns nothing (exit kExitUsage):
/// a start point that is not two numbers, more than compute::kMaxAddedCurves
/// of them, a view that is not four numbers with XMIN < XMAX and
/// YMIN < YMAX, an unknown theme.
std::optional<PictureOptions> ReadPictureOptions(const ParsedArgs& parsed,
                                                 std::ostream& err,
                                                 messages::Language language);

/// Splits "a,b,c" at its commas; `count` parts or nothing.
std::optional<std::vector<long double>> ReadNumberList(std::string_view text,
                                                       std::size_t count);

}  // namespace cli
