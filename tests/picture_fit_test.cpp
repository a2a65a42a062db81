// How a picture is fitted to a space of the screen, and the area filter
// that shows it at a size that is not a whole factor.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "views/PixelRows.h"
#include "tests/CaseName.h"
#include "views/AreaFilter.h"
#include "views/PictureFit.h"

namespace velmora {
namespace {

constexpr PixelSize kPicture{624, 544};
constexpr PixelSize kGrid{1248, 1088};
// The default sphere's painted rows and columns, give or take.
constexpr PixelArea kSphere{50, 24, 524, 500};

struct FitRow {
    const char* name;
    PixelSize size;
    PixelArea painted;
    PixelSize space;
    PixelSize logical;  // {0, 0}: the space's own pixels
    PictureFit fit;
};

class FitRule : public testing::TestWithParam<FitRow> {};

TEST_P(FitRule, ShowsThePartAtTheSize) {
    const FitRow& row = GetParam();
    const PixelSize logical = row.logical.width > 0 ? row.logical : row.space;
    const PictureFit fit = FitPicture(row.size, row.painted, row.space, logical);
    EXPECT_EQ(fit.part, row.fit.part);
    EXPECT_EQ(fit.shown, row.fit.shown);
    EXPECT_LE(fit.shown.width, row.space.width);
    EXPECT_LE(fit.shown.height, row.space.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitRule,
    testing::Values(
        FitRow{"exactly_the_picture", kPicture, kSphere, {624, 544}, {}, {{0, 0, 624, 544}, {624, 544}}},
        FitRow{"twice", kPicture, kSphere, {1300, 1088}, {}, {{0, 0, 624, 544}, {1248, 1088}}},
        FitRow{"three_times_height_decides", kPicture, kSphere, {4000, 1700}, {}, {{0, 0, 624, 544}, {1872, 1632}}},
        // 2 × 544 = 1088 rows do not fit 1080: four rows of background go.
        FitRow{"projector_crops_background_rows", kPicture, kSphere, {1920, 1080}, {}, {{0, 2, 624, 540}, {1248, 1080}}},
        // The painted rows sit low: the part keeps them, off the middle.
        FitRow{"crop_follows_the_painted_rows", kPicture, {50, 60, 524, 484}, {1920, 1000}, {},
               {{0, 44, 624, 500}, {1248, 1000}}},
        FitRow{"painted_too_tall_to_crop", kPicture, {50, 20, 524, 520}, {1920, 1000}, {}, {{0, 0, 624, 544}, {1147, 1000}}},
        FitRow{"nothing_painted_crops_the_middle", kPicture, {}, {1920, 1080}, {}, {{0, 2, 624, 540}, {1248, 1080}}},
        FitRow{"under_one_and_a_half_times_is_filtered", kPicture, kSphere, {900, 800}, {}, {{0, 0, 624, 544}, {900, 784}}},
        FitRow{"a_column_short_of_twice_crops_it", kPicture, kSphere, {1247, 1200}, {}, {{0, 0, 623, 544}, {1246, 1088}}},
        FitRow{"a_column_short_painted_wall_to_wall", kPicture, {0, 24, 624, 500}, {1247, 1200}, {},
               {{0, 0, 624, 544}, {1247, 1087}}},
        FitRow{"grid_fills_the_projector", kGrid, {}, {1920, 1080}, {}, {{0, 0, 1248, 1088}, {1238, 1080}}},
        FitRow{"grid_on_a_laptop_shrinks", kGrid, {}, {1366, 700}, {}, {{0, 0, 1248, 1088}, {802, 700}}},
        FitRow{"series_of_four_shrinks_to_the_width", {2496, 544}, {}, {1920, 1000}, {}, {{0, 0, 2496, 544}, {1920, 418}}},
        FitRow{"no_space", kPicture, kSphere, {0, 500}, {}, {{0, 0, 0, 0}, {0, 0}}},
        // At 150 % the device pixels decide when they show it larger...
        FitRow{"hidpi_projector", kPicture, kSphere, {1920, 1080}, {1280, 720}, {{0, 2, 624, 540}, {1248, 1080}}},
        // ...and otherwise it is as large as at 100 %, in interface pixels.
        FitRow{"hidpi_never_smaller", kPicture, kSphere, {1625, 1375}, {1300, 1100}, {{0, 0, 624, 544}, {1560, 1360}}},
        FitRow{"hidpi_whole_times_its_factor", kPicture, kSphere, {1950, 1650}, {1300, 1100}, {{0, 0, 624, 544}, {1872, 1632}}}),
    CaseName{});

TEST(FitRule, FactorIsWholeOnlyWhenEveryPixelIsASquare) {
    EXPECT_EQ((PictureFit{{0, 2, 624, 540}, {1248, 1080}}.Factor()), 2);
    EXPECT_EQ((PictureFit{{0, 0, 624, 544}, {624, 544}}.Factor()), 1);
    EXPECT_EQ((PictureFit{{0, 0, 624, 544}, {1248, 1087}}.Factor()), 0);
    EXPECT_EQ((PictureFit{{0, 0, 1248, 1088}, {624, 544}}.Factor()), 0);
}

TEST(FitRule, ScreenPixelsReadBackAsPicturePixels) {
    const PictureFit twice{{0, 2, 624, 540}, {1248, 1080}};
    EXPECT_EQ(twice.PictureX(0), 0);
    EXPECT_EQ(twice.PictureX(1247), 623);
    EXPECT_EQ(twice.PictureY(0), 2);
    EXPECT_EQ(twice.PictureY(-1), 1);
    const PictureFit half{{0, 0, 1248, 1088}, {624, 544}};
    EXPECT_EQ(half.PictureX(311), 622);
    EXPECT_EQ(half.PictureY(543), 1086);
}

// A picture of `width` × `height` whose pixels are given row after row.
Picture PictureOf(int32_t width, int32_t height, const std::vector<Rgb32>& pixels) {
    Picture picture(width, height, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            picture.Row(y)[x] = pixels[static_cast<std::size_t>(y * width + x)];
        }
    }
    return picture;
}

ConstPixelRows RowsOf(const Picture& picture) {
    return ConstPixelRows{picture.Row(0), picture.Width(), picture.Height(), picture.Width()};
}

Rgb32 Grey(int level) { return WordOf(level, level, level); }

TEST(PaintedBounds, HoldsEveryPixelNotTheBackground) {
    Picture picture(10, 8, Grey(255));
    EXPECT_EQ(PaintedBounds(RowsOf(picture)).width, 0);
    picture.Row(2)[7] = Grey(254);
    picture.Row(5)[3] = WordOf(255, 0, 255);
    EXPECT_EQ(PaintedBounds(RowsOf(picture)), (PixelArea{3, 2, 5, 4}));
}

struct FilterRow {
    const char* name;
    int32_t width;
    int32_t height;
    std::vector<Rgb32> pixels;
    PictureFit fit;
    std::vector<Rgb32> shown;
};

class AreaFilterCases : public testing::TestWithParam<FilterRow> {};

TEST_P(AreaFilterCases, EachScreenPixelIsTheMeanItCovers) {
    const FilterRow& row = GetParam();
    Picture picture = PictureOf(row.width, row.height, row.pixels);
    const Picture shown = FilterArea(RowsOf(picture), row.fit);
    ASSERT_EQ(shown.Width(), row.fit.shown.width);
    ASSERT_EQ(shown.Height(), row.fit.shown.height);
    EXPECT_EQ(shown, PictureOf(row.fit.shown.width, row.fit.shown.height, row.shown));
}

const Rgb32 kRed = WordOf(255, 0, 0);
const Rgb32 kBlue = WordOf(0, 0, 255);
const Rgb32 kW = Grey(255);

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaFilterCases,
    testing::Values(
        FilterRow{"whole_factor_repeats", 2, 1, {kRed, kBlue}, {{0, 0, 2, 1}, {4, 2}},
                  {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}},
        FilterRow{"half_a_checkerboard_is_grey_halves_up", 2, 2, {Grey(0), kW, kW, Grey(0)}, {{0, 0, 2, 2}, {1, 1}},
                  {Grey(128)}},
        // A line one pixel wide at a third still marks its screen pixel.
        FilterRow{"a_third_keeps_a_thin_line", 3, 3, {kW, Grey(0), kW, kW, Grey(0), kW, kW, Grey(0), kW},
                  {{0, 0, 3, 3}, {1, 1}}, {Grey(170)}},
        // Two thirds: the middle pixel is shared, a third to each side.
        FilterRow{"two_thirds_weighs_by_area", 3, 1, {Grey(0), Grey(90), Grey(180)}, {{0, 0, 3, 1}, {2, 1}},
                  {Grey(30), Grey(150)}},
        FilterRow{"one_and_a_half_blends_the_edge", 2, 1, {Grey(0), kW}, {{0, 0, 2, 1}, {3, 1}},
                  {Grey(0), Grey(128), kW}},
        FilterRow{"channels_apart", 2, 1, {kRed, kBlue}, {{0, 0, 2, 1}, {1, 1}}, {WordOf(128, 0, 128)}},
        FilterRow{"the_part_only", 3, 2, {kW, kRed, kW, kW, kBlue, kW}, {{1, 0, 1, 2}, {2, 4}},
                  {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue}}),
    CaseName{});

// Each screen pixel against the mean of the picture cut into pieces 1/shown
// of a pixel across and down, every piece counted once: the filter's own
// sums worked out the slow way, at sizes that share no factor.
TEST(AreaFilter, EqualsTheMeanOfFinePieces) {
    std::mt19937 random(7);
    const int32_t width = 37;
    const int32_t height = 23;
    Picture picture(width, height, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            picture.Row(y)[x] = static_cast<Rgb32>(random()) | 0xff000000u;
        }
    }
    for (const PixelSize shown : {PixelSize{16, 11}, PixelSize{50, 31}, PixelSize{5, 29}}) {
        const Picture filtered = FilterArea(RowsOf(picture), PictureFit{{0, 0, width, height}, shown});
        for (int32_t sy = 0; sy < shown.height; ++sy) {
            for (int32_t sx = 0; sx < shown.width; ++sx) {
                int64_t sums[3] = {0, 0, 0};
                // Pieces (px, py) of the fine grid, width × shown.width across.
                for (int32_t py = sy * height; py < (sy + 1) * height; ++py) {
                    for (int32_t px = sx * width; px < (sx + 1) * width; ++px) {
                        const Rgb32 pixel = picture.At(px / shown.width, py / shown.height);
                        sums[0] += RedOf(pixel);
                        sums[1] += GreenOf(pixel);
                        sums[2] += BlueOf(pixel);
                    }
                }
                const int64_t count = int64_t{width} * height;
                const Rgb32 expected = WordOf(static_cast<int>((2 * sums[0] + count) / (2 * count)),
                                              static_cast<int>((2 * sums[1] + count) / (2 * count)),
                                              static_cast<int>((2 * sums[2] + count) / (2 * count)));
                ASSERT_EQ(filtered.At(sx, sy), expected) << shown.width << "x" << shown.height << " at " << sx << ", " << sy;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
