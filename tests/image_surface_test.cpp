#include <gtest/gtest.h>

#include <vector>

#include "surface/ImageSurface.h"

namespace velmora {
namespace {

TEST(ImageSurface, StartsWhiteAndClipsPixelsOutsideTheArea) {
    ImageSurface surface;
    ASSERT_EQ(surface.Image().size(), QSize(624, 544));
    EXPECT_EQ(surface.Image().pixel(0, 0), qRgb(255, 255, 255));
    const Color red{255, 0, 0};
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {624, 0}, {0, 544}, {-2147483647 - 1, 2147483647}}) {
        surface.FillPixel(x, y, red);
    }
    for (int y = 0; y < 544; ++y) {
        for (int x = 0; x < 624; ++x) {
            ASSERT_EQ(surface.Image().pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
    }
    surface.FillPixel(623, 543, red);
    EXPECT_EQ(surface.Image().pixel(623, 543), qRgb(255, 0, 0));
    surface.Clear(kBackground);
    EXPECT_EQ(surface.Image().pixel(623, 543), qRgb(255, 255, 255));
}

TEST(ImageSurface, RowsOfPixelsAreClippedToTheArea) {
    ImageSurface surface;
    const std::vector<Color> colors = {Color(1, 0, 0), Color(2, 0, 0), Color(3, 0, 0), Color(4, 0, 0)};
    surface.FillPixels(-2, 5, colors);   // the first two fall left of the area
    surface.FillPixels(622, 6, colors);  // the last two fall right of it
    surface.FillPixels(0, -1, colors);
    surface.FillPixels(0, 544, colors);
    surface.FillPixels(2147483647, 7, colors);
    EXPECT_EQ(surface.Image().pixel(0, 5), qRgb(3, 0, 0));
    EXPECT_EQ(surface.Image().pixel(1, 5), qRgb(4, 0, 0));
    EXPECT_EQ(surface.Image().pixel(2, 5), qRgb(255, 255, 255));
    EXPECT_EQ(surface.Image().pixel(622, 6), qRgb(1, 0, 0));
    EXPECT_EQ(surface.Image().pixel(623, 6), qRgb(2, 0, 0));
    EXPECT_EQ(surface.Image().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(surface.Image().pixel(0, 543), qRgb(255, 255, 255));
}

TEST(ImageSurface, ACopyOfThePictureIsNotChangedByLaterDrawing) {
    ImageSurface surface;
    surface.FillPixel(3, 3, Color(9, 9, 9));
    const QImage copy = surface.Image();
    surface.FillPixel(3, 3, Color(7, 7, 7));
    surface.Fill({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, Color(5, 5, 5));
    EXPECT_EQ(copy.pixel(3, 3), qRgb(9, 9, 9));
    EXPECT_EQ(surface.Image().pixel(3, 3), qRgb(5, 5, 5));
}

TEST(ImageSurface, FillsAndOutlinesWithoutSmoothing) {
    ImageSurface surface;
    surface.Fill({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, Color{1, 2, 3});
    EXPECT_EQ(surface.Image().pixel(20, 20), qRgb(1, 2, 3));
    EXPECT_EQ(surface.Image().pixel(5, 5), qRgb(255, 255, 255));
    surface.Outline({{{100, 100}, {140, 100}, {140, 140}, {100, 140}}}, kWireBlue);
    EXPECT_EQ(surface.Image().pixel(120, 100), qRgb(0, 0, 255));
    EXPECT_EQ(surface.Image().pixel(120, 120), qRgb(255, 255, 255));
    // No antialiasing: only the two colours appear.
    for (int y = 90; y < 150; ++y) {
        for (int x = 90; x < 150; ++x) {
            const QRgb p = surface.Image().pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 255) || p == qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace velmora
