#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/file_io.h"
#include "model/plot_data.h"

namespace files {

/// Smallest and largest tick spacing a plot file may hold. At least 10
/// pixels, so that snapping a tick onto the other axis cannot repeat and the
/// drawing loops always end; at most 32000, so tick positions stay within
/// 16 bits.
inline constexpr int kMinTickSpacing = 10;
inline constexpr int kMaxTickSpacing = 32000;

/// The exact bytes of a plot file: the formula, the eight axis-geometry
/// values, the x label last index and labels 0..x_label_last, the same for
/// y, the point last index and col, row of points 0..point_last; one value
/// per line, each line ended by CR LF.
std::string PlotFileText(const std::string& formula,
                         const model::PlotData& plot);

/// Reads plot-file bytes into `formula` and `plot`, validating everything
/// first: every number a plain decimal in 0..65535, label last indices up to
/// 9, the point last index up to 5000, tick spacings in kMinTickSpacing..
/// kMaxTickSpacing that draw no more ticks than the file has labels, and no
/// number missing at the end of the file. Returns an error naming `path`,
/// the line and what was found; `formula` and `plot` are then unchanged.
/// Label slots after the last indices keep their texts, as after a run.
std::optional<FileError> ParsePlotFile(std::string_view bytes,
                                       const std::string& path,
                                       std::string& formula,
                                       model::PlotData& plot);

/// Reads the plot file `path` (any length of path) with ParsePlotFile;
/// `accepted` says whether a pipe or FIFO may stand in for a plain file.
std::optional<FileError> ReadPlotFile(
    const std::string& path,
    std::string& formula,
    model::PlotData& plot,
    ReadableFiles accepted = ReadableFiles::PlainOnly);

/// Writes `formula` and `plot` to the plot file `path`, replacing it
/// atomically; on error an existing file is untouched (WriteFileAtomically).
std::optional<FileError> WritePlotFile(const std::string& path,
                                       const std::string& formula,
                                       const model::PlotData& plot);

}  // namespace files
