// A view's words as the front ends write them over its picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "desktop/PictureImage.h"
#include "desktop/ViewImage.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "views/ViewPicture.h"

namespace velmora {
namespace {

TEST(ViewImage, WritesAFailedPressMessageAtTheTopOfItsQuadrant) {
    // The wireframe reads only the sphere: it draws; the lit modes refuse h.
    TextTable texts;
    ASSERT_TRUE(texts.Set("h", "abc"));
    ImageSurface surface;
    ViewScratch scratch;
    ViewSettings grid;
    grid.kind = ViewKind::FourModes;
    ViewPicture shown = MakeView(grid, Mode::Phong, texts, {}, surface, scratch);
    const QImage plain = ImageOver(shown.picture.View()).copy();
    const QImage written = ViewImage(shown.picture, shown.labels);
    ASSERT_EQ(written.size(), plain.size());
    ASSERT_FALSE(shown.labels.messages.empty());
    for (const ViewMessage& message : shown.labels.messages) {
        const PixelArea& a = message.area;
        // The message stands in a box at the top; below it the press's picture.
        EXPECT_NE(written.copy(a.x, a.y, a.width, 40), plain.copy(a.x, a.y, a.width, 40)) << message.text;
        EXPECT_EQ(written.copy(a.x, a.y + 80, a.width, a.height - 80), plain.copy(a.x, a.y + 80, a.width, a.height - 80))
            << message.text;
    }
}

struct LegendCase {
    const char* name;
    Mode mode;
    const char* set;     // "db=255"
    std::string acting;  // the legend's lines of the clamps that act, by number: "02"
};

class ClippingLegendSwatch : public testing::TestWithParam<LegendCase> {};

// Each swatch of the written legend is a colour the map painted on the
// sphere: the tint as the eye meets it, not the colour it is mixed with.
TEST_P(ClippingLegendSwatch, IsATintAsDrawnOnTheSphere) {
    const LegendCase& c = GetParam();
    TextTable texts;
    if (*c.set != '\0') {
        const std::string set = c.set;
        ASSERT_TRUE(texts.Set(set.substr(0, set.find('=')), set.substr(set.find('=') + 1)));
    }
    ImageSurface surface;
    ViewScratch scratch;
    ViewSettings clipping;
    clipping.kind = ViewKind::Clipping;
    ViewPicture shown = MakeView(clipping, c.mode, texts, {}, surface, scratch);
    ASSERT_TRUE(shown.labels.legend.has_value());
    const QImage plain = ImageOver(shown.picture.View()).copy();
    const QImage written = ViewImage(shown.picture, shown.labels);
    for (std::size_t line = 0; line < shown.labels.legend->entries.size(); ++line) {
        const LegendEntry& entry = shown.labels.legend->entries[line];
        const QRgb swatch = qRgb(entry.swatch.red(), entry.swatch.green(), entry.swatch.blue());
        int inLegend = 0;
        int onSphere = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const bool legend = written.pixel(x, y) != plain.pixel(x, y);
                inLegend += legend && written.pixel(x, y) == swatch ? 1 : 0;
                onSphere += !legend && plain.pixel(x, y) == swatch ? 1 : 0;
            }
        }
        EXPECT_GE(inLegend, 16) << entry.words << ": the swatch is not written";
        if (c.acting.find(static_cast<char>('0' + line)) != std::string::npos) {
            EXPECT_GT(onSphere, 0) << entry.words << ": no pixel of the map has the swatch's colour";
        }
    }
}

// Between them the rows make every clamp act somewhere. A clamp that acts
// nowhere keeps its line, its swatch the tint over mid grey.
INSTANTIATE_TEST_SUITE_P(Cases, ClippingLegendSwatch,
                         testing::Values(LegendCase{"gouraud", Mode::Gouraud, "", "2"},
                                         LegendCase{"phong", Mode::Phong, "", "1"},
                                         LegendCase{"phong_cut_at_one", Mode::Phong, "db=255", "01"}),
                         [](const testing::TestParamInfo<LegendCase>& param) { return std::string(param.param.name); });

TEST(PictureImage, OverTheMemoryShowsLaterDrawingAndOwnedKeepsItsOwn) {
    Picture picture(3, 2, ToPixel(Color(1, 2, 3)));
    const QImage over = ImageOver(picture.View());
    const QImage owned = ImageOf(Picture(picture.View()));
    picture.Row(1)[2] = ToPixel(Color(9, 8, 7));
    EXPECT_EQ(over.constBits(), reinterpret_cast<const uchar*>(picture.Row(0)));
    EXPECT_EQ(over.pixel(2, 1), qRgb(9, 8, 7));
    EXPECT_EQ(owned.pixel(2, 1), qRgb(1, 2, 3));
    EXPECT_TRUE(ImageOf(Picture()).isNull());
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    // Words in pictures need the toolkit's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
