#include "desktop/SetupFile.h"

#include <QFile>
#include <QImageReader>

#include "desktop/OutputFile.h"
#include "desktop/PictureFile.h"

namespace velmora {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

SetupError Refused(const QString& path, const QString& reason) {
    return SetupError{path.toStdString(), 0, reason.toStdString()};
}

std::variant<Setup, SetupError> Named(const QString& path, std::variant<Setup, SetupError> read) {
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = path.toStdString();
    }
    return read;
}

// The setup in a PNG's text chunk; the mode chunk names the mode when the
// setup does not. The chunks are taken from the image read whole: the
// reader's header-only text() collapses their line breaks.
std::variant<Setup, SetupError> FromPicture(const QString& path, QFile& file) {
    QImageReader reader(&file, "png");
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return Refused(path, QStringLiteral("is a PNG picture that cannot be read"));
    }
    const QString text = picture.text(QString::fromLatin1(kSetupKey));
    if (text.isEmpty()) {
        return Refused(path, QStringLiteral("is a picture without a Velmora setup inside; only the PNG pictures "
                                            "Velmora writes carry one"));
    }
    auto read = Named(path, ReadSetup(text.toUtf8().toStdString()));
    if (auto* setup = std::get_if<Setup>(&read); setup != nullptr && !setup->mode) {
        setup->mode = ModeNamed(picture.text(QString::fromLatin1(kModeKey)).toStdString());
    }
    return read;
}

}  // namespace

std::variant<Setup, SetupError> LoadSetup(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refused(path, QStringLiteral("cannot be opened (%1)").arg(file.errorString()));
    }
    if (file.peek(sizeof kPngSignature - 1) == QByteArray(kPngSignature, sizeof kPngSignature - 1)) {
        return FromPicture(path, file);
    }
    // One byte more than a setup may hold is enough to refuse a larger file.
    const QByteArray bytes = file.read(qint64(kMaxSetupBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        return Refused(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    }
    auto read = Named(path, ReadSetup(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    // A picture in another format is not a broken setup: say what it is.
    if (std::holds_alternative<SetupError>(read) && file.seek(0)) {
        const QByteArray format = QImageReader::imageFormat(&file);
        if (!format.isEmpty()) {
            return Refused(path, QStringLiteral("is a %1 picture, which carries no setup; open a .velmora file or "
                                                "a PNG that Velmora wrote")
                                     .arg(QString::fromLatin1(format).toUpper()));
        }
    }
    return read;
}

std::optional<WriteFailure> SaveSetup(const QString& path, const Setup& setup) {
    const std::string text = WriteSetup(setup);
    if (text.size() > kMaxSetupBytes) {
        return WriteFailure{path.toStdString(),
                            "the setup would be larger than 64 KiB, too large to open again; a box holds a very "
                            "long text"};
    }
    OutputFile file(path);
    if (!file.Open() || !file.Write(text) || !file.Finish()) {
        return WriteFailure{path.toStdString(), file.Error().toStdString()};
    }
    return std::nullopt;
}

}  // namespace velmora
