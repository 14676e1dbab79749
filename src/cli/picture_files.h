#pragma once

// The picture as a file: PNG (the 640 × 480 raster), SVG or PDF (the same
// layout as vectors, texts as text), drawn by one routine onto the canvas
// of each.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "draw/draw_layers.h"
#include "draw/theme.h"
#include "files/file_error.h"
#include "messages/language.h"
#include "model/plot_data.h"

namespace cli {

enum class PictureFormat { Png, Svg, Pdf };

/// Whether a picture in `format` and `theme` is made for documents (SVG,
/// PDF, and any picture in the light theme): its band shows the equation
/// and no key hint. The dark PNG is the screen's picture and keeps the hint.
bool IsDocument(PictureFormat format, draw::Theme theme);

/// The file bytes of the picture of `plot` with `formula` (CP437) and its
/// layers, coloured by `theme`; a document (IsDocument) has no key hint.
/// `scale` places the layers (unused when there are none). Nothing when the
/// encoder fails (out of memory, no font).
std::optional<std::string> PictureBytes(PictureFormat format,
                                        const model::PlotData& plot,
                                        std::string_view formula,
                                        const model::AxisScale& scale,
                                        const draw::PictureLayers& layers,
                                        draw::Theme theme,
                                        messages::Language language);

/// Draws a whole picture onto a canvas: the band's texts come in (prefix
/// and hint in the user's language; the hint empty for documents).
using PictureDrawing =
    std::function<void(draw::Canvas& canvas, const draw::BandTexts& band)>;

/// The file bytes of the picture `drawing` draws, coloured by `theme`, in
/// `format`. Nothing when the encoder fails.
std::optional<std::string> DrawnPictureBytes(PictureFormat format,
                                             draw::Theme theme,
                                             const PictureDrawing& drawing,
                                             messages::Language language);

/// The name of `format` for messages: "PNG", "SVG", "PDF".
std::string_view PictureFormatName(PictureFormat format);

/// --png FILE, --svg FILE, --pdf FILE.
extern const std::vector<OptionSpec> kPictureFileOptions;

struct OutputFiles;

/// Adds (path, bytes) of every picture file `outputs` asks for to `files`,
/// in the order PNG, SVG, PDF. Returns the error of a failed encoder.
std::optional<files::FileError> AddPictureFiles(
    const OutputFiles& outputs,
    const model::PlotData& plot,
    std::string_view formula,
    const model::AxisScale& scale,
    const draw::PictureLayers& layers,
    draw::Theme theme,
    std::vector<std::pair<std::string, std::string>>& files,
    messages::Language language);

/// AddPictureFiles for any picture: the one `drawing` draws (a system's
/// phase or time picture).
std::optional<files::FileError> AddDrawnPictureFiles(
    const OutputFiles& outputs,
    draw::Theme theme,
    const PictureDrawing& drawing,
    std::vector<std::pair<std::string, std::string>>& files,
    messages::Language language);

}  // namespace cli
