// A view's words as the front ends write them over its picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "desktop/PictureImage.h"
#include "desktop/ViewImage.h"
#include "render/Press.h"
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
