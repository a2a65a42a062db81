/*
 * Checks WritePng by decoding its output again with Qt's own PNG reader. Each test writes into an
 * in-memory buffer and reads the bytes back with ReadBack. Pixels must come back unchanged for
 * three input formats. Text entries must read back the same as from a file Qt's own writer made of
 * the same image. A device that refuses bytes must make WritePng return false.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "desktop/PngWriter.h"

namespace velmora {
namespace {

// A picture with every channel value in it, so that a swapped or dropped
// byte shows.
QImage Gradient(QImage::Format format) {
    // Every channel value appears: x up to 623 and y up to 543 cover 0 to 255. Pixel (300, 10),
    // for example, is red 44, green 10 and blue 2130 % 256 = 82.
    QImage image(624, 544, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
        }
    }
    return image;
}

// The bytes are taken by value so that QBuffer points at a copy that lives as long as the reader.
QImage ReadBack(QByteArray bytes, QString* text = nullptr, const char* key = nullptr) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    if (text != nullptr) {
        *text = reader.text(QString::fromLatin1(key));
    }
    return reader.read();
}

TEST(PngWriter, ReadsBackTheSamePixels) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        const QImage picture = Gradient(format);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePng(picture, buffer)) << format;
        const QImage back = ReadBack(buffer.data());
        ASSERT_EQ(back.size(), picture.size()) << format;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // ASSERT stops at the first differing pixel, so a broken format gives one message,
                // not thousands.
                ASSERT_EQ(back.pixel(x, y), picture.pixel(x, y)) << format << " at " << x << "," << y;
            }
        }
    }
}

// Read back as from a PNG that Qt's own writer made of the same image.
TEST(PngWriter, KeepsTheImagesTexts) {
    QImage picture = Gradient(QImage::Format_RGB32);
    // Mixes a newline, a Latin-1 letter and a character outside Latin-1, so any difference in how
    // the text is encoded shows.
    picture.setText(QStringLiteral("VelmoraSetup"), QStringLiteral("r = 150\nkd = 0,7 \u00e9\u2192"));
    picture.setText(QStringLiteral("Software"), QStringLiteral("Velmora"));
    QBuffer ours;
    ours.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePng(picture, ours));
    QBuffer qts;
    qts.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&qts, "PNG"));
    for (const char* key : {"VelmoraSetup", "Software"}) {
        QString text;
        QString expected;
        ReadBack(ours.data(), &text, key);
        ReadBack(qts.data(), &expected, key);
        // Without this check, a key that neither writer stored would pass as two equal empty
        // strings.
        EXPECT_FALSE(expected.isEmpty()) << key;
        EXPECT_EQ(text, expected) << key;
    }
}

TEST(PngWriter, AWriteRefusedIsAFailure) {
    QFile full(QStringLiteral("/dev/full"));
    // /dev/full opens, but every write to it fails for want of space. Unbuffered sends that
    // failure to WritePng's own writes rather than to a later flush.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(WritePng(Gradient(QImage::Format_RGB32), full));
}

}  // namespace
}  // namespace velmora
