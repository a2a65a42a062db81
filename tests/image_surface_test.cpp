#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>
#include <vector>

#include "surface/ImageSurface.h"
#include "tests/CaseName.h"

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
    const QImage untouched = surface.Image();
    for (int y = 0; y < 544; ++y) {
        for (int x = 0; x < 624; ++x) {
            ASSERT_EQ(untouched.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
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
    const QImage drawn = surface.Image();
    for (int y = 90; y < 150; ++y) {
        for (int x = 90; x < 150; ++x) {
            const QRgb p = drawn.pixel(x, y);
            ASSERT_TRUE(p == qRgb(0, 0, 255) || p == qRgb(255, 255, 255)) << x << "," << y;
        }
    }
}

// Polygons the surface passes by must be those QPainter would not paint:
// each row is drawn on the surface and, for comparison, by a painter of its own.
struct PolygonRow {
    const char* name;
    Quad corners;
};

class PolygonsNearTheEdges : public testing::TestWithParam<PolygonRow> {};

QImage PaintedDirectly(const Quad& corners, bool outline) {
    QImage image(624, 544, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (outline) {
        painter.setPen(QPen(QColor(0, 0, 255), 1.0));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(10, 20, 30));
    }
    const QPointF points[4] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                               {corners[2].x, corners[2].y}, {corners[3].x, corners[3].y}};
    painter.drawPolygon(points, 4);
    return image;
}

TEST_P(PolygonsNearTheEdges, PaintWhatQPainterPaints) {
    const Quad corners = GetParam().corners;
    ImageSurface filled;
    filled.Fill(corners, Color(10, 20, 30));
    EXPECT_EQ(filled.Image(), PaintedDirectly(corners, false)) << "fill";
    ImageSurface outlined;
    outlined.Outline(corners, kWireBlue);
    EXPECT_EQ(outlined.Image(), PaintedDirectly(corners, true)) << "outline";
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, PolygonsNearTheEdges,
    testing::Values(
        // Reaching in by less than a pixel, from each side.
        PolygonRow{"from_the_left", {{{-30, 100}, {0.4f, 100}, {0.4f, 140}, {-30, 140}}}},
        PolygonRow{"from_above", {{{100, -30}, {140, -30}, {140, 0.4f}, {100, 0.4f}}}},
        PolygonRow{"from_the_right", {{{623.6f, 100}, {700, 100}, {700, 140}, {623.6f, 140}}}},
        PolygonRow{"from_below", {{{100, 543.6f}, {140, 543.6f}, {140, 600}, {100, 600}}}},
        // Lines along an edge, a hair outside it: the pen still paints the
        // edge's pixels.
        PolygonRow{"along_the_left", {{{-0.01f, 100}, {-0.01f, 140}, {-0.01f, 140}, {-0.01f, 100}}}},
        PolygonRow{"along_the_top", {{{100, -0.01f}, {140, -0.01f}, {140, -0.01f}, {100, -0.01f}}}},
        PolygonRow{"along_the_right", {{{623.9f, 100}, {623.9f, 140}, {623.9f, 140}, {623.9f, 100}}}},
        PolygonRow{"along_the_bottom", {{{100, 543.9f}, {140, 543.9f}, {140, 543.9f}, {100, 543.9f}}}},
        PolygonRow{"corner_to_corner", {{{-1e30f, -1e30f}, {1e30f, 1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}}},
        PolygonRow{"wholly_left", {{{-900, 100}, {-3, 100}, {-3, 140}, {-900, 140}}}},
        PolygonRow{"wholly_below", {{{100, 547}, {140, 547}, {140, 900}, {100, 900}}}},
        PolygonRow{"infinite_corner", {{{-kInf, 100}, {300, 100}, {300, 140}, {-kInf, 140}}}},
        PolygonRow{"all_infinite", {{{kInf, kInf}, {-kInf, kInf}, {-kInf, -kInf}, {kInf, -kInf}}}}),
    CaseName{});

// QPainter paints a polygon with a NaN corner as a band reaching to the left
// edge. A press never makes one (its corners are finite or infinite); drawn
// on the surface directly, it paints nothing.
TEST(ImageSurface, APolygonWithANaNCornerPaintsNothing) {
    const Quad corners = {{{100, 100}, {kNaN, 100}, {140, 140}, {100, 140}}};
    ImageSurface surface;
    surface.Fill(corners, Color(10, 20, 30));
    surface.Outline(corners, kWireBlue);
    QImage blank(624, 544, QImage::Format_RGB32);
    blank.fill(qRgb(255, 255, 255));
    EXPECT_EQ(surface.Image(), blank);
}

}  // namespace
}  // namespace velmora
