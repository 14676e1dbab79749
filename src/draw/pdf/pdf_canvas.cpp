#include "draw/pdf/pdf_canvas.h"

#include <algorithm>

#include "charset/cp437.h"
#include "draw/clip_segment.h"
#include "draw/pdf/cairo_library.h"
#include "draw/theme.h"

// fontconfig, which cairo asks for the monospace font, keeps its
// configuration for the life of the process and never frees it by design;
// the leak checker of the sanitizer builds is told so (it calls this hook,
// nothing else does).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace draw {
namespace {

// Size at which the monospace font is measured; its width is then scaled so
// that a character advances exactly 8 points.
constexpr double kFontSize = 10.0;

// The cairo functions; only called once LoadCairo has succeeded.
const CairoLibrary& C() {
  return *LoadCairo();
}

cairo_status_t AppendToString(void* closure,
                              const unsigned char* data,
                              unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct PdfCanvas::Cairo {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Cairo() {
    if (cr != nullptr) {
      C().cairo_destroy(cr);
    }
    if (surface != nullptr) {
      C().cairo_surface_destroy(surface);
    }
  }
};

PdfCanvas::PdfCanvas(const bgi::Palette& palette)
    : palette_(palette), cairo_(std::make_unique<Cairo>()) {
  if (LoadCairo() == nullptr) {
    finished_ = true;  // nothing is drawn, and Finish reports the failure
    return;
  }
  cairo_->surface = C().cairo_pdf_surface_create_for_stream(
      AppendToString, &cairo_->bytes, bgi::kScreenWidth, bgi::kScreenHeight);
  // No creation date: the same picture gives the same bytes on every run,
  // as the PNG and SVG files do.
  C().cairo_pdf_surface_set_metadata(cairo_->surface,
                                     CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_->cr = C().cairo_create(cairo_->surface);
  cairo_t* cr = cairo_->cr;
  UseColour(kBackgroundColour);
  C().cairo_paint(cr);
  C().cairo_set_line_width(cr, 1.0);
  C().cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  C().cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
  C().cairo_set_font_size(cr, kFontSize);
  cairo_text_extents_t extents;
  C().cairo_text_extents(cr, "M", &extents);
  const double width = extents.x_advance > 0 ? extents.x_advance : kFontSize;
  cairo_matrix_t font_matrix;
  C().cairo_matrix_init_scale(&font_matrix, kFontSize * bgi::kCharSize / width,
                              kFontSize);
  C().cairo_set_font_matrix(cr, &font_matrix);
}

PdfCanvas::~PdfCanvas() = default;

void PdfCanvas::UseColour(std::uint8_t colour) {
  const bgi::Rgb& rgb = palette_[bgi::PaletteIndex(colour)];
  C().cairo_set_source_rgb(cairo_->cr, rgb.red / 255.0, rgb.green / 255.0,
                           rgb.blue / 255.0);
}

void PdfCanvas::FlushPixels() {
  if (pixel_colour_ < 0) {
    return;
  }
  UseColour(static_cast<std::uint8_t>(pixel_colour_));
  C().cairo_fill(cairo_->cr);
  pixel_colour_ = -1;
}

void PdfCanvas::Line(int x1, int y1, int x2, int y2) {
  ScreenPoint from{static_cast<long double>(x1), static_cast<long double>(y1)};
  ScreenPoint to{static_cast<long double>(x2), static_cast<long double>(y2)};
  if (finished_ || !ClipSegment(kPictureRect, from, to)) {
    return;
  }
  FlushPixels();
  cairo_t* cr = cairo_->cr;
  UseColour(colour_);
  // Through the pixel centres; the square caps cover both end pixels.
  C().cairo_move_to(cr, static_cast<double>(from.col + 0.5L),
                    static_cast<double>(from.row + 0.5L));
  C().cairo_line_to(cr, static_cast<double>(to.col + 0.5L),
                    static_cast<double>(to.row + 0.5L));
  C().cairo_stroke(cr);
}

void PdfCanvas::Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

void PdfCanvas::PutPixel(int x, int y, std::uint8_t colour) {
  if (finished_ || !kPictureRect.Contains(x, y)) {
    return;
  }
  colour %= bgi::kVgaColourCount;
  if (colour != pixel_colour_) {
    FlushPixels();
    pixel_colour_ = colour;
  }
  C().cairo_rectangle(cairo_->cr, x, y, 1, 1);
}

void PdfCanvas::OutTextXY(int x, int y, std::string_view text) {
  const long width = static_cast<long>(text.size()) * bgi::kCharSize;
  if (finished_ || text.empty() || y <= -bgi::kCharSize ||
      y >= bgi::kScreenHeight || x >= bgi::kScreenWidth || x + width <= 0) {
    return;
  }
  FlushPixels();
  cairo_t* cr = cairo_->cr;
  UseColour(colour_);
  // The 8 × 8 font's base line lies under its seventh row.
  C().cairo_move_to(cr, x, y + 7);
  const std::string utf8 = charset::Cp437ToUtf8(text);
  C().cairo_show_text(cr, utf8.c_str());
  C().cairo_new_path(cr);
}

std::optional<std::string> PdfCanvas::Finish() {
  if (finished_) {
    return std::nullopt;
  }
  FlushPixels();
  finished_ = true;
  C().cairo_show_page(cairo_->cr);
  const bool drawn = C().cairo_status(cairo_->cr) == CAIRO_STATUS_SUCCESS;
  C().cairo_destroy(cairo_->cr);
  cairo_->cr = nullptr;
  C().cairo_surface_finish(cairo_->surface);
  const bool written =
      C().cairo_surface_status(cairo_->surface) == CAIRO_STATUS_SUCCESS;
  if (!drawn || !written) {
    return std::nullopt;
  }
  return std::move(cairo_->bytes);
}

}  // namespace draw
