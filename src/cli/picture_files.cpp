#include "cli/picture_files.h"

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
  return format != PictureFormat::Png || theme == draw::Theme::Light;
}

std::optional<std::string> PictureBytes(PictureFormat format,
                                        const model::PlotData& plot,
                                        std::string_view formula,
                                        const model::AxisScale& scale,
                                        const draw::PictureLayers& layers,
                                        draw::Theme theme) {
  const bgi::Palette& palette = draw::ThemePalette(theme);
  const messages::BandWords words = messages::PictureBandTexts();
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
      draw::DrawLayeredPlot(plot, formula, band, scale, layers, canvas);
      const std::vector<std::uint8_t> png = bgi::EncodePng(*screen, palette);
      if (png.empty()) {
        return std::nullopt;
      }
      return std::string(png.begin(), png.end());
    }
    case PictureFormat::Svg: {
      draw::SvgCanvas canvas(palette);
      draw::DrawLayeredPlot(plot, formula, band, scale, layers, canvas);
      return canvas.Document();
    }
    case PictureFormat::Pdf: {
      draw::PdfCanvas canvas(palette);
      draw::DrawLayeredPlot(plot, formula, band, scale, layers, canvas);
      return canvas.Finish();
    }
  }
  return std::nullopt;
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

struct FormatOption {
  const char* option;
  PictureFormat format;
};
constexpr FormatOption kFormats[] = {
    {"png", PictureFormat::Png},
    {"svg", PictureFormat::Svg},
    {"pdf", PictureFormat::Pdf},
};

}  // namespace

bool WantsPicture(const ParsedArgs& parsed) {
  for (const FormatOption& format : kFormats) {
    if (parsed.options.contains(format.option)) {
      return true;
    }
  }
  return false;
}

std::optional<files::FileError> AddPictureFiles(
    const ParsedArgs& parsed,
    const model::PlotData& plot,
    std::string_view formula,
    const model::AxisScale& scale,
    const draw::PictureLayers& layers,
    draw::Theme theme,
    std::vector<std::pair<std::string, std::string>>& files) {
  for (const FormatOption& format : kFormats) {
    auto path = parsed.options.find(format.option);
    if (path == parsed.options.end()) {
      continue;
    }
    std::optional<std::string> bytes =
        PictureBytes(format.format, plot, formula, scale, layers, theme);
    if (!bytes) {
      return files::FileError{
          .path = path->second,
          .kind = files::FileErrorKind::PictureEncodingFailed,
          .field = std::string(PictureFormatName(format.format))};
    }
    files.emplace_back(path->second, std::move(*bytes));
  }
  return std::nullopt;
}

}  // namespace cli
