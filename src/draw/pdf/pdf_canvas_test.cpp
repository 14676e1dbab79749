/*
 * Draws a labelled plot into PDF canvases and checks the bytes that Finish returns, once by
 * reading them back with the external tools pdfinfo and pdftotext, and once by comparing two
 * separate runs.
 */
#include "draw/pdf/pdf_canvas.h"

#include <gtest/gtest.h>

#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "draw/theme.h"
#include "draw/vector_test_util.h"

namespace draw {
namespace {

TEST(PdfCanvasTest, RendersWithEveryLabelAsText) {
  PdfCanvas canvas(ThemePalette(Theme::Light));
  // The byte E1 is ß in CP437; the text read back below must hold it as the UTF-8 pair C3 9F.
  DrawPlot(*testing::LabelledPlot(), "cos(x)*y \xE1", testing::GermanBand(),
           canvas);
  const std::optional<std::string> pdf = canvas.Finish();
  ASSERT_TRUE(pdf);
  ASSERT_TRUE(pdf->starts_with("%PDF-"));
  EXPECT_FALSE(canvas.Finish()) << "a second Finish has nothing to give";

  std::string info;
  ASSERT_EQ(testing::RunOnFile("pdfinfo", *pdf, ".pdf", &info), 0) << info;
  EXPECT_NE(info.find("640 x 480 pts"), std::string::npos) << info;
  std::string text;
  // The "-" names standard output as pdftotext's destination.
  ASSERT_EQ(testing::RunOnFile("pdftotext -layout", *pdf, ".pdf", &text, "-"),
            0);
  for (const char* label : {"dy/dx = cos(x)*y \xC3\x9F", "Weiter mit <ESC>",
                            "1.0E+00", "2.0E+00", "-5.0E-01", "5.0E-01"}) {
    SCOPED_TRACE(label);
    EXPECT_NE(text.find(label), std::string::npos) << text;
  }
}

TEST(PdfCanvasTest, TheSamePictureGivesTheSameBytes) {
  std::optional<std::string> pdf[2];
  for (std::optional<std::string>& bytes : pdf) {
    PdfCanvas canvas(ThemePalette(Theme::Dark));
    DrawPlot(*testing::LabelledPlot(), "y", testing::GermanBand(), canvas);
    bytes = canvas.Finish();
    // Stops the test here, since the checks after the loop dereference both results.
    ASSERT_TRUE(bytes);
  }
  EXPECT_EQ(pdf[0]->find("/CreationDate"), std::string::npos);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole PDF files.
  EXPECT_TRUE(*pdf[0] == *pdf[1]);
}

}  // namespace
}  // namespace draw
