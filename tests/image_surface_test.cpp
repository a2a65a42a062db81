#include <gtest/gtest.h>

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
