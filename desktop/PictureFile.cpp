/*
 * Turns a drawn picture into the bytes of one picture file and hands them to OutputFile in a
 * single write, so nothing reaches the path unless encoding succeeded. PictureFormat picks the
 * encoder from the path's suffix. WritePicture then either embeds the setup as PNG text chunks and
 * encodes with WritePng, or enlarges the pixels with RepeatPixels and lets Qt's QImageWriter
 * encode them. Every failure comes back as a WriteFailure naming the path.
 */
#include "desktop/PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "desktop/QtText.h"
#include "desktop/OutputFile.h"
#include "desktop/PngWriter.h"
#include "desktop/RepeatPixels.h"
#include "desktop/Version.h"

namespace velmora {

namespace {

WriteFailure Failed(const QString& path, const QString& reason) {
    return WriteFailure{path.toStdString(), reason.toStdString()};
}

// The picture with its setup in PNG text chunks.
QImage Carrying(const QImage& picture, const Setup& setup, const std::string& view) {
    // The copy shares the pixels, and setText detaches only this image, so the caller's picture
    // gains no texts.
    QImage carrying = picture;
    for (const PngText& text : CarriedTexts(setup, "Velmora " + std::string(kVersion), view)) {
        carrying.setText(QString::fromStdString(text.key), QString::fromStdString(text.text));
    }
    return carrying;
}

}  // namespace

QByteArray PictureFormat(const QString& path) {
    // Lowered so that "out.JPG" gives "jpg"; a path with no suffix, or a suffix Qt cannot write,
    // gives an empty format.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

std::optional<WriteFailure> WritePicture(const QString& path, const QByteArray& format, const QImage& picture,
                                         const Setup& setup, const std::string& view, int scale) {
    // Encoded in memory first, so that a failed write is the file's alone:
    // the encoder would leave its row buffer behind and complain on its own.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (format == "png") {
        // Its setup must open again, as a file's must.
        if (const std::string why = WhyNotWritable(setup); !why.empty()) {
            return Failed(path, QString::fromStdString(why));
        }
        // libpng at settings of its own: several times faster than Qt's.
        if (!WritePng(Carrying(picture, setup, view), encoded, scale)) {
            return Failed(path, QStringLiteral("cannot encode the picture as png"));
        }
    } else {
        // Widened before multiplying so that large sides times the scale cannot overflow an int;
        // for example 4000 × 3000 at scale 3 is 12000 × 9000, or 108 million pixels.
        const long long width = static_cast<long long>(picture.width()) * scale;
        const long long height = static_cast<long long>(picture.height()) * scale;
        // Only this branch has the limit: it builds the whole enlarged picture in memory, while
        // WritePng enlarges one row at a time.
        if (width * height > kMaxWholePicturePixels) {
            return Failed(path, QStringLiteral("it would be %1 \u00d7 %2 pixels, more than the %3 million a %4 "
                                               "picture is written with; write a PNG, or a smaller picture")
                                    .arg(width)
                                    .arg(height)
                                    .arg(kMaxWholePicturePixels / 1'000'000)
                                    .arg(QString::fromLatin1(format).toUpper()));
        }
        const QImage larger = RepeatPixels(picture, scale);
        if (larger.isNull()) {
            return Failed(path, QStringLiteral("not enough memory for a picture %1 times larger").arg(scale));
        }
        QImageWriter writer(&encoded, format);
        if (!writer.write(larger)) {
            return Failed(path, QStringLiteral("cannot encode the picture as %1 (%2)")
                                    .arg(QString::fromLatin1(format), writer.errorString()));
        }
    }
    OutputFile file(path);
    const QByteArray& bytes = encoded.data();
    // Open refuses a pipe, device or socket, and Finish replaces an old file only when every byte
    // arrived.
    if (!file.Open() || !file.Write({bytes.constData(), std::size_t(bytes.size())}) || !file.Finish()) {
        return Failed(path, file.Error());
    }
    return std::nullopt;
}

}  // namespace velmora
