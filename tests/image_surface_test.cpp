#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "surface/ImageSurface.h"

namespace velmora {
namespace {

constexpr Rgb32 kWhite = 0xffffffffu;

// The pixel at (x, y) of what the surface drew.
Rgb32 At(const ImageSurface& surface, int32_t x, int32_t y) { return surface.View().Row(y)[x]; }

TEST(ImageSurface, StartsWhiteAndClipsPixelsOutsideTheArea) {
    ImageSurface surface;
    ASSERT_EQ(surface.View().width, 624);
    ASSERT_EQ(surface.View().height, 544);
    EXPECT_EQ(At(surface, 0, 0), kWhite);
    const Color red{255, 0, 0};
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {624, 0}, {0, 544}, {-2147483647 - 1, 2147483647}}) {
        surface.FillPixel(x, y, red);
    }
    for (int32_t y = 0; y < 544; ++y) {
        for (int32_t x = 0; x < 624; ++x) {
            ASSERT_EQ(At(surface, x, y), kWhite) << x << "," << y;
        }
    }
    surface.FillPixel(623, 543, red);
    EXPECT_EQ(At(surface, 623, 543), 0xffff0000u);
    surface.Clear(kBackground);
    EXPECT_EQ(At(surface, 623, 543), kWhite);
}

TEST(ImageSurface, RowsOfPixelsAreClippedToTheArea) {
    ImageSurface surface;
    const std::vector<Color> colors = {Color(1, 0, 0), Color(2, 0, 0), Color(3, 0, 0), Color(4, 0, 0)};
    surface.FillPixels(-2, 5, colors);   // the first two fall left of the area
    surface.FillPixels(622, 6, colors);  // the last two fall right of it
    surface.FillPixels(0, -1, colors);
    surface.FillPixels(0, 544, colors);
    surface.FillPixels(2147483647, 7, colors);
    EXPECT_EQ(At(surface, 0, 5), ToPixel(Color(3, 0, 0)));
    EXPECT_EQ(At(surface, 1, 5), ToPixel(Color(4, 0, 0)));
    EXPECT_EQ(At(surface, 2, 5), kWhite);
    EXPECT_EQ(At(surface, 622, 6), ToPixel(Color(1, 0, 0)));
    EXPECT_EQ(At(surface, 623, 6), ToPixel(Color(2, 0, 0)));
    EXPECT_EQ(At(surface, 0, 0), kWhite);
    EXPECT_EQ(At(surface, 0, 543), kWhite);
}

TEST(ImageSurface, FillsAndOutlinesWithoutSmoothing) {
    ImageSurface surface;
    surface.Fill({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, Color{1, 2, 3});
    EXPECT_EQ(At(surface, 20, 20), ToPixel(Color(1, 2, 3)));
    EXPECT_EQ(At(surface, 5, 5), kWhite);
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
    for (int32_t y = 0; y < 544; ++y) {
        for (int32_t x = 0; x < 624; ++x) {
            ASSERT_EQ(At(surface, x, y), kWhite) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace velmora
