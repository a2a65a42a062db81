/*
 * Exercises ImageSurface, the 624 × 544 picture presses draw on. It starts white and drops pixels
 * and parts of rows that fall outside. It fills and outlines quads without smoothing, and paints
 * nothing for a quad with a NaN corner. After any kind of drawing, threaded presses included,
 * Clear(kBackground) must return it to plain white. Pixels are read back through View().Row(y)[x]
 * by the At helper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

// Pixels are 32-bit words with 0xff in the top byte, so white is all ones and red reads as
// 0xffff0000 below.
constexpr Rgb32 kWhite = 0xffffffffu;

// The pixel at (x, y) of what the surface drew.
Rgb32 At(const ImageSurface& surface, int32_t x, int32_t y) { return surface.View().Row(y)[x]; }

TEST(ImageSurface, StartsWhiteAndClipsPixelsOutsideTheArea) {
    ImageSurface surface;
    ASSERT_EQ(surface.View().width, 624);
    ASSERT_EQ(surface.View().height, 544);
    EXPECT_EQ(At(surface, 0, 0), kWhite);
    const Color red{255, 0, 0};
    // Each point lies one step outside an edge, and the last pair holds the extremes of int32_t,
    // so clipping must hold even at the limits of the coordinate type.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {624, 0}, {0, 544}, {-2147483647 - 1, 2147483647}}) {
        surface.FillPixel(x, y, red);
    }
    // A full scan, since a stray pixel could land anywhere if clipping failed.
    for (int32_t y = 0; y < 544; ++y) {
        for (int32_t x = 0; x < 624; ++x) {
            ASSERT_EQ(At(surface, x, y), kWhite) << x << "," << y;
        }
    }
    surface.FillPixel(623, 543, red);
    EXPECT_EQ(At(surface, 623, 543), 0xffff0000u);
    // Clear with kBackground must bring the picture back to the starting white.
    surface.Clear(kBackground);
    EXPECT_EQ(At(surface, 623, 543), kWhite);
}

TEST(ImageSurface, RowsOfPixelsAreClippedToTheArea) {
    ImageSurface surface;
    // The red values 1 to 4 show which element of the row landed where.
    const std::vector<Color> colors = {Color(1, 0, 0), Color(2, 0, 0), Color(3, 0, 0), Color(4, 0, 0)};
    surface.FillPixels(-2, 5, colors);   // the first two fall left of the area
    surface.FillPixels(622, 6, colors);  // the last two fall right of it
    surface.FillPixels(0, -1, colors);
    surface.FillPixels(0, 544, colors);
    // A start at the largest int32_t puts the whole run past the right edge, so nothing may be
    // drawn.
    surface.FillPixels(2147483647, 7, colors);
    // With start x = -2, elements 0 and 1 fall at -2 and -1 and are dropped, so colour 3 lands at
    // x = 0 and colour 4 at x = 1.
    EXPECT_EQ(At(surface, 0, 5), ToPixel(Color(3, 0, 0)));
    EXPECT_EQ(At(surface, 1, 5), ToPixel(Color(4, 0, 0)));
    EXPECT_EQ(At(surface, 2, 5), kWhite);
    // At x = 622 only columns 622 and 623 remain, so colours 1 and 2 are kept and 3 and 4 dropped.
    EXPECT_EQ(At(surface, 622, 6), ToPixel(Color(1, 0, 0)));
    EXPECT_EQ(At(surface, 623, 6), ToPixel(Color(2, 0, 0)));
    EXPECT_EQ(At(surface, 0, 0), kWhite);
    EXPECT_EQ(At(surface, 0, 543), kWhite);
}

TEST(ImageSurface, FillsAndOutlinesWithoutSmoothing) {
    ImageSurface surface;
    // The square spans 10 to 30 on both axes, so (20, 20) is inside and (5, 5) is outside.
    surface.Fill({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, Color{1, 2, 3});
    EXPECT_EQ(At(surface, 20, 20), ToPixel(Color(1, 2, 3)));
    EXPECT_EQ(At(surface, 5, 5), kWhite);
    // An outline paints edges only: (120, 100) lies on the top edge and (120, 120) in the
    // untouched middle.
    surface.Outline({{{100, 100}, {140, 100}, {140, 140}, {100, 140}}}, kWireBlue);
    EXPECT_EQ(At(surface, 120, 100), ToPixel(kWireBlue));
    EXPECT_EQ(At(surface, 120, 120), kWhite);
    // No antialiasing: only the two colours appear.
    for (int32_t y = 90; y < 150; ++y) {
        for (int32_t x = 90; x < 150; ++x) {
            const Rgb32 p = At(surface, x, y);
            ASSERT_TRUE(p == ToPixel(kWireBlue) || p == kWhite) << x << "," << y;
        }
    }
}

// The desktop's painter drew a polygon with a NaN corner as a band reaching
// to the left edge. A press never makes one (its corners are finite or
// infinite); drawn on the surface directly, it paints nothing.
TEST(ImageSurface, APolygonWithANaNCornerPaintsNothing) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Quad corners = {{{100, 100}, {kNaN, 100}, {140, 140}, {100, 140}}};
    ImageSurface surface;
    surface.Fill(corners, Color(10, 20, 30));
    surface.Outline(corners, kWireBlue);
    // The whole picture is scanned, because a NaN corner could otherwise paint anywhere.
    for (int32_t y = 0; y < 544; ++y) {
        for (int32_t x = 0; x < 624; ++x) {
            ASSERT_EQ(At(surface, x, y), kWhite) << x << "," << y;
        }
    }
}

// Clearing again rewrites only what was painted since the last clear: every
// way of painting must leave nothing behind.
struct ClearCase {
    const char* name;
    std::function<void(ImageSurface&)> draw;
};

class ClearAgain : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearAgain, LeavesOnlyTheBackground) {
    // Built with 4, the thread count the threaded cases use, so the presses below can split their
    // work.
    ImageSurface surface(4);
    GetParam().draw(surface);
    // Only this final clear is checked; whatever the case drew or cleared before is the state it
    // must undo.
    surface.Clear(kBackground);
    for (int32_t y = 0; y < 544; ++y) {
        for (int32_t x = 0; x < 624; ++x) {
            ASSERT_EQ(At(surface, x, y), kWhite) << x << "," << y;
        }
    }
}

// Corners go top-left, top-right, bottom-right, bottom-left, with y growing downward.
Quad Square(float left, float top, float size) {
    return {{{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}}};
}

// A press of `mode` with the texts given, on the surface's threads.
std::function<void(ImageSurface&)> Pressed(Mode mode, std::vector<std::pair<const char*, const char*>> settings) {
    // mode and settings are captured by value, so the returned function stays usable after the
    // caller's vector is gone; the texts are rebuilt on each call.
    return [mode, settings](ImageSurface& surface) {
        TextTable texts;
        for (const auto& [name, text] : settings) {
            texts.Set(name, text);
        }
        RecordPress(mode, texts, {}, surface);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearAgain,
    testing::Values(
        ClearCase{"filled_square_to_its_last_row_and_column",
                  [](ImageSurface& s) { s.Fill(Square(10, 10, 20), Color{1, 2, 3}); }},
        ClearCase{"outlines_at_fractional_corners",
                  [](ImageSurface& s) {
                      // Corners off the pixel grid test the rounding at each edge: 100.49 and
                      // 100.51 sit on either side of a half.
                      s.Outline(Square(100.49f, 100.51f, 30.02f), kWireBlue);
                      s.Outline({{{300.9f, 200.1f}, {340.2f, 260.7f}, {290.5f, 300.5f}, {250.5f, 240.5f}}}, kWireBlue);
                  }},
        // The pen's corner rules paint column 119, left of every corner.
        ClearCase{"outline_reaching_left_of_its_corners",
                  [](ImageSurface& s) {
                      s.Outline({{{120.5f, 125.5f}, {120, 126.5f}, {124, 132}, {120, 129.5f}}}, kWireBlue);
                      // An ASSERT failing here ends only this lambda; it proves column 119 really
                      // was painted before the clear has to undo it.
                      ASSERT_EQ(At(s, 119, 127), ToPixel(kWireBlue));
                  }},
        ClearCase{"polygons_at_the_picture_edges",
                  [](ImageSurface& s) {
                      // One square starting at -5 and one ending past 624 × 544 are cut by the
                      // top-left and bottom-right edges.
                      s.Fill(Square(-5, -5, 10), Color{1, 2, 3});
                      s.Outline(Square(619.5f, 539.5f, 10), kWireBlue);
                  }},
        ClearCase{"polygon_reaching_far_outside",
                  [](ImageSurface& s) { s.Fill({{{-1e7f, 50}, {1e7f, 60}, {1e7f, 70}, {-1e7f, 80}}}, Color{1, 2, 3}); }},
        ClearCase{"pixels_and_rows_of_pixels",
                  [](ImageSurface& s) {
                      // Runs of ten starting at -3 and at 618 each lose pixels to an edge: three
                      // on the left and four on the right.
                      s.FillPixel(623, 543, Color{1, 2, 3});
                      const std::vector<Color> row(10, Color{4, 5, 6});
                      s.FillPixels(-3, 0, row);
                      s.FillPixels(618, 7, row);
                  }},
        ClearCase{"another_colour_cleared_before",
                  [](ImageSurface& s) {
                      // After a grey clear, the background clear must return every grey pixel to
                      // white, not only the one painted after it.
                      s.Clear(Color{9, 9, 9});
                      s.FillPixel(5, 5, Color{1, 2, 3});
                  }},
        ClearCase{"drawn_into_a_canvas_and_back",
                  [](ImageSurface& s) {
                      s.Fill(Square(10, 10, 20), Color{1, 2, 3});
                      // The surface is drawn into a separate 624 × 544 canvas, then, after the
                      // clear, into a default PictureView.
                      Picture canvas(624, 544, kWhite);
                      s.DrawInto(canvas.View());
                      s.Clear(kBackground);
                      s.DrawInto(PictureView{});
                  }},
        ClearCase{"dense_flat_press_on_threads", Pressed(Mode::Flat, {{"m", "300"}, {"n", "250"}})},
        ClearCase{"dense_wireframe_press_on_threads", Pressed(Mode::Wireframe, {{"m", "300"}, {"n", "250"}, {"r", "400"}})},
        ClearCase{"phong_press_cut_by_the_picture", Pressed(Mode::Phong, {{"r", "700"}})}),
    CaseName{});

}  // namespace
}  // namespace velmora
