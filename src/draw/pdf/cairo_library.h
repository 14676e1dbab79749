#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

namespace draw {

// The cairo functions the PDF canvas uses, looked up at run time: the
// program is not linked with cairo, so that starting it does not load cairo
// and the twenty libraries it needs (X11, fontconfig, freetype ...) unless
// a PDF is written.
// clang-format off
#define GRAPH_CAIRO_FUNCTIONS(X) \
  X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata) \
  X(cairo_create) X(cairo_destroy) \
  X(cairo_fill) X(cairo_line_to) X(cairo_matrix_init_scale) \
  X(cairo_move_to) X(cairo_new_path) X(cairo_paint) X(cairo_rectangle) \
  X(cairo_select_font_face) X(cairo_set_font_matrix) \
  X(cairo_set_font_size) X(cairo_set_line_cap) X(cairo_set_line_width) \
  X(cairo_set_source_rgb) X(cairo_show_page) X(cairo_show_text) \
  X(cairo_status) X(cairo_stroke) X(cairo_surface_destroy) \
  X(cairo_surface_finish) X(cairo_surface_status) X(cairo_text_extents)
// clang-format on

/// The looked-up cairo functions, called as `library.cairo_create(...)`.
struct CairoLibrary {
#define GRAPH_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;
  GRAPH_CAIRO_FUNCTIONS(GRAPH_CAIRO_MEMBER)
#undef GRAPH_CAIRO_MEMBER
};

/// Loads libcairo.so.2 and looks up the functions, once per process.
/// Nothing when the library or a function is missing.
const CairoLibrary* LoadCairo();

}  // namespace draw
