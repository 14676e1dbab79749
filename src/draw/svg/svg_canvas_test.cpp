/*
 * Searches finished documents for exact pieces of markup, so attribute order and number format are
 * pinned along with positions and colours. The first two tests draw the same labelled plot through
 * DrawPlot; the last calls the canvas directly with coordinates outside the picture. The validity
 * check needs xmllint to be available to the shell.
 */
#include "draw/svg/svg_canvas.h"

#include <gtest/gtest.h>

#include "draw/draw_plot.h"
#include "draw/german_band_for_test.h"
#include "draw/theme.h"
#include "draw/vector_test_util.h"

namespace draw {
namespace {

std::string DrawnDocument(std::string_view formula, Theme theme = Theme::Dark) {
  SvgCanvas canvas(ThemePalette(theme));
  DrawPlot(*testing::LabelledPlot(), formula, testing::GermanBand(), canvas);
  return canvas.Document();
}

TEST(SvgCanvasTest, IsValidXmlWithEveryLabelAsText) {
  // CP437: \xE1 is ß, \x01 a face glyph; the XML specials must be escaped.
  const std::string svg = DrawnDocument("x<y && y>\"0\" ? 'a' : \xE1\x01");
  std::string report;
  EXPECT_EQ(testing::RunOnFile("xmllint --noout", svg, ".svg", &report), 0)
      << report;
  // The leading ">" and the closing tag pin a text's whole content or its end, including the blank
  // in front of positive numbers.
  for (const char* text :
       {">dy/dx = x&lt;y &amp;&amp; y&gt;&quot;0&quot; ? &apos;a&apos; : "
        "\xC3\x9F\xE2\x98\xBA</text>",
        ">Weiter mit &lt;ESC&gt;</text>", "> 1.0E+00</text>",
        "> 2.0E+00</text>", ">-5.0E-01</text>", "> 5.0E-01</text>", ">x</text>",
        ">y</text>"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(svg.find(text), std::string::npos);
  }
  // 8 units per character, base line 7 below the text's top.
  EXPECT_NE(svg.find("<text x=\"500\" y=\"473\" textLength=\"128\""),
            std::string::npos);
}

TEST(SvgCanvasTest, ColoursComeFromThePalette) {
  const std::string dark = DrawnDocument("y");
  EXPECT_NE(dark.find("<rect width=\"640\" height=\"480\" fill=\"#000000\""),
            std::string::npos);
  // The plot's curve starts at column 19, row 228, so its path must open with that pixel's square.
  EXPECT_NE(dark.find("fill=\"#ffff55\" d=\"M19 228h1v1h-1z"),
            std::string::npos);
  const std::string light = DrawnDocument("y", Theme::Light);
  EXPECT_NE(light.find("<rect width=\"640\" height=\"480\" fill=\"#ffffff\""),
            std::string::npos);
  EXPECT_EQ(light.find("#ffff55"), std::string::npos);
}

TEST(SvgCanvasTest, FarCoordinatesAreClippedAway) {
  SvgCanvas canvas(bgi::kVgaPalette);
  // Clipped to columns 0 to 639, whose centres are the 0.5 and 639.5 expected below.
  canvas.Line(-2000000000, 5, 2000000000, 5);
  canvas.Line(-5, -5, -1, -1);
  canvas.PutPixel(640, 0, 3);
  // Three characters are 24 units wide, so this text ends at column -76.
  canvas.OutTextXY(-100, 10, "far");
  canvas.OutTextXY(10, 2000000000, "far");
  const std::string svg = canvas.Document();
  EXPECT_NE(svg.find("<line x1=\"0.5\" y1=\"5.5\" x2=\"639.5\" y2=\"5.5\""),
            std::string::npos);
  EXPECT_EQ(svg.find("far"), std::string::npos);
  EXPECT_EQ(svg.find("<path"), std::string::npos);
  // Searching again behind the first line element shows that the segment from (-5, -5) to (-1, -1)
  // left nothing.
  EXPECT_EQ(svg.find("<line", svg.find("<line") + 1), std::string::npos);
}

}  // namespace
}  // namespace draw
