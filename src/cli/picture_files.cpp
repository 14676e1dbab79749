#include "cli/picture_files.h"

#include "cli/command_options.h"

#include <memory>

#include "bgi/framebuffer.h"
#include "bgi/png/png_image.h"
#include "draw/framebuffer_canvas.h"
#include "draw/pdf/pdf_canvas.h"
#include "draw/svg/svg_canvas.h"
#include "messages/picture_texts.h"
#include "messages/text.h"

namespace cli {

bool IsDocument(PictureFormat format, draw::Theme theme) {
  // SVG and PDF count as documents in every theme, a PNG only in the light one.
  return format != PictureFormat::Png || theme == draw::Theme::Light;
}

std::optional<std::string> DrawnPictureBytes(PictureFormat format,
                                             draw::Theme theme,
                                             const PictureDrawing& drawing,
                                             messages::Language language) {
  const bgi::Palette& palette = draw::ThemePalette(theme);
  const messages::BandWords words = messages::PictureBandTexts(language);
  draw::BandTexts band{words.equation_prefix, words.continue_hint};
  if (IsDocument(format, theme)) {
    // A key hint belongs to the screen; a picture for a paper shows only
    // its equation.
    band.continue_hint.clear();
  }
  switch (format) {
    case PictureFormat::Png: {
      auto screen = std::make_unique<bgi::Framebuffer>();
      draw::FramebufferCanvas canvas(*screen);
      drawing(canvas, band);
      const std::vector<std::uint8_t> png = bgi::EncodePng(*screen, palette);
      if (png.empty()) {
        return std::nullopt;
      }
      return std::string(png.begin(), png.end());
    }
    case PictureFormat::Svg: {
      draw::SvgCanvas canvas(palette);
      drawing(canvas, band);
      return canvas.Document();
    }
    case PictureFormat::Pdf: {
      draw::PdfCanvas canvas(palette);
      drawing(canvas, band);
      return canvas.Finish();
    }
  }
  return std::nullopt;
}

std::optional<std::string> PictureBytes(PictureFormat format,
                                        const model::PlotData& plot,
                                        std::string_view formula,
                                        const model::AxisScale& scale,
                                        const draw::PictureLayers& layers,
                                        draw::Theme theme,
                                        messages::Language language) {
  return DrawnPictureBytes(
      format, theme,
      [&](draw::Canvas& canvas, const draw::BandTexts& band) {
        draw::DrawLayeredPlot(plot, formula, band, scale, layers, canvas);
      },
      language);
}

std::string_view PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Svg:
      return "SVG";
    case PictureFormat::Pdf:
      return "PDF";
  }
  return "";
}

}  // namespace cli

namespace cli {

const std::vector<OptionSpec> kPictureFileOptions = {
    {nullptr, "png"},
    {nullptr, "svg"},
    {nullptr, "pdf"},
};

namespace {

// Ties an output path to its format through a member pointer, so one loop serves all formats. A
// new format needs a row in the table below and a case in both switches above.
struct FormatTarget {
  std::optional<std::string> OutputFiles::*path;
  PictureFormat format;
};
constexpr FormatTarget kFormats[] = {
    {&OutputFiles::png, PictureFormat::Png},
    {&OutputFiles::svg, PictureFormat::Svg},
    {&OutputFiles::pdf, PictureFormat::Pdf},
};

}  // namespace

std::optional<files::FileError> AddDrawnPictureFiles(
    const OutputFiles& outputs,
    draw::Theme theme,
    const PictureDrawing& drawing,
    std::vector<std::pair<std::string, std::string>>& files,
    messages::Language language) {
  for (const FormatTarget& format : kFormats) {
    const std::optional<std::string>& path = outputs.*format.path;
    if (!path) {
      continue;
    }
    std::optional<std::string> bytes =
        DrawnPictureBytes(format.format, theme, drawing, language);
    if (!bytes) {
      return files::FileError{
          .path = *path,
          .kind = files::FileErrorKind::PictureEncodingFailed,
          .field = std::string(PictureFormatName(format.format))};
    }
    files.emplace_back(*path, std::move(*bytes));
  }
  return std::nullopt;
}

std::optional<files::FileError> AddPictureFiles(
    const OutputFiles& outputs,
    const model::PlotData& plot,
    std::string_view formula,
    const model::AxisScale& scale,
    const draw::PictureLayers& layers,
    draw::Theme theme,
    std::vector<std::pair<std::string, std::string>>& files,
    messages::Language language) {
  return AddDrawnPictureFiles(
      outputs, theme,
      [&](draw::Canvas& canvas, const draw::BandTexts& band) {
        draw::DrawLayeredPlot(plot, formula, band, scale, layers, canvas);
      },
      files, language);
}

}  // namespace cli
