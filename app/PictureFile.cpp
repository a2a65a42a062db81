/*
 * Writes a picture to disk in the format named by the file's suffix. For PNG, the image first gets
 * text entries for the software and version, the mode when the setup has one, and the setup's
 * text. The image is encoded fully into a byte array, and only then handed to WriteWholeFile. Its
 * callback reports a short write as the device's error string.
 */
#include "app/PictureFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "app/Version.h"
#include "app/WholeFile.h"

namespace velmora {

namespace {

WriteFailure Failed(const QString& path, const QString& reason) {
    return WriteFailure{path.toStdString(), reason.toStdString()};
}

}  // namespace

QByteArray PictureFormat(const QString& path) {
    // The suffix after the last dot, lower-cased: "shots/a.JPG" gives "jpg", and "shots/a" gives
    // an empty suffix.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    if (suffix.isEmpty()) {
        return QByteArrayLiteral("png");
    }
    // A suffix Qt cannot write, such as "xyz", yields an empty format, which WritePicture turns
    // into a failure.
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
}

std::optional<WriteFailure> WritePicture(const QString& path, const QImage& picture, const Setup& setup) {
    const QByteArray format = PictureFormat(path);
    if (format.isEmpty()) {
        return Failed(path, QStringLiteral("no picture format has that suffix; use .png, .jpg, .bmp or .ppm"));
    }
    // setText on this copy detaches it, so the caller's picture never gets the text entries.
    QImage carrying = picture;
    if (format == "png") {
        carrying.setText(QString::fromLatin1(kSoftwareKey), QStringLiteral("Velmora ") + QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size())));
        if (setup.mode) {
            const std::string_view mode = ModeName(*setup.mode);
            carrying.setText(QString::fromLatin1(kModeKey), QString::fromLatin1(mode.data(), qsizetype(mode.size())));
        }
        carrying.setText(QString::fromLatin1(kSetupKey), QString::fromStdString(WriteSetup(setup)));
    }
    // Encoded in memory first: a device that fails mid-write (a full disk)
    // then fails our write, not the encoder's, which would leave its row
    // buffer behind and print libpng's own complaint.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(carrying)) {
        return Failed(path, writer.errorString());
    }
    return WriteWholeFile(path, [&encoded](QIODevice& device) {
        // Any byte count short of the whole encoding counts as a failure and returns the device's
        // error string.
        return device.write(encoded) == encoded.size() ? QString() : device.errorString();
    });
}

}  // namespace velmora
