#include "desktop/SetupFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "desktop/OutputFile.h"
#include "text/PngTexts.h"
#include "text/SetupSource.h"
#include "text/Utf8.h"

namespace velmora {

namespace {

SetupError Refused(const QString& path, const QString& reason) {
    return SetupError{path.toStdString(), 0, reason.toStdString()};
}

// An open file descriptor read from the front; a regular file is passed over
// by seeking, anything else (standard input) by reading.
class FileBytes final : public ByteSource {
public:
    FileBytes(int fd, std::optional<std::uint64_t> size) : fd_(fd), left_(size) {}

    std::size_t Read(char* into, std::size_t count) override {
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = read(fd_, into + got, count - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                error_ = errno;
            }
            if (n <= 0) {
                break;
            }
            got += std::size_t(n);
        }
        if (left_) {
            *left_ -= std::min<std::uint64_t>(*left_, got);
        }
        return got;
    }

    bool Skip(std::uint64_t count) override {
        if (left_) {
            if (count > *left_ || lseek(fd_, off_t(count), SEEK_CUR) < 0) {
                return false;
            }
            *left_ -= count;
            return true;
        }
        char passed[4096];
        for (std::uint64_t done = 0; done < count;) {
            const std::size_t got = Read(passed, std::size_t(std::min<std::uint64_t>(sizeof passed, count - done)));
            if (got == 0) {
                return false;
            }
            done += got;
        }
        return true;
    }

    std::optional<std::uint64_t> Size() const override { return left_; }
    int Error() const { return error_; }

private:
    int fd_;
    std::optional<std::uint64_t> left_;  // known for a regular file
    int error_ = 0;
};

// A closer for the descriptor, whichever way LoadSetup returns.
struct Descriptor {
    int fd;
    bool owned;
    ~Descriptor() {
        if (owned && fd >= 0) {
            close(fd);
        }
    }
};

// Whether `start`, the first bytes of a file, reads as text: UTF-8 without
// control characters but tabs and line ends (a character cut at the end
// counts as text).
bool LooksLikeText(std::string_view start) {
    while (!start.empty()) {
        const Utf8Character character = ReadUtf8(start);
        const bool cut = !character.valid && start.size() < 4;
        if ((!character.valid && !cut) || (character.code < 0x20 && character.code != '\t' &&
                                           character.code != '\n' && character.code != '\r') ||
            character.code == 0x7f) {
            return false;
        }
        start.remove_prefix(cut ? start.size() : character.length);
    }
    return true;
}

// Words for a file that is no setup but a picture of another format.
QString OtherPicture(int fd) {
    char start[64];
    const ssize_t got = pread(fd, start, sizeof start, 0);
    QByteArray bytes(start, got > 0 ? qsizetype(got) : 0);
    if (bytes.startsWith(QByteArray(kPngSignature.data(), qsizetype(kPngSignature.size())))) {
        return QString();  // refused for what its chunks hold
    }
    // A setup with a mistake in it is refused for the mistake alone: asking Qt
    // would load every image format it has, 2 MB of libraries, for nothing.
    // (The few pictures stored as text, such as XPM, are refused in those words too.)
    if (LooksLikeText(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        return QString();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format.isEmpty()
               ? QString()
               : QStringLiteral("is a %1 picture, which carries no setup; open a .velmora file or a PNG that "
                                "Velmora wrote")
                     .arg(QString::fromLatin1(format).toUpper());
}

// A setup built into the program (a lesson): a Qt resource, in memory.
std::variant<Setup, SetupError> FromResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refused(path, QStringLiteral("cannot be opened (%1)").arg(file.errorString()));
    }
    const QByteArray bytes = file.read(qint64(kMaxSetupBytes) + 1);
    BytesInMemory source(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    auto read = ReadSetupFrom(source);
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = path.toStdString();
    }
    return read;
}

}  // namespace

std::variant<Setup, SetupError> LoadSetup(const QString& path) {
    if (path.startsWith(QStringLiteral(":/"))) {
        return FromResource(path);
    }
    const bool standardInput = path == QStringLiteral("-");
    // Not blocking: opening a named pipe would wait for a writer for ever.
    const Descriptor file{standardInput ? STDIN_FILENO
                                        : open(QFile::encodeName(path).constData(),
                                               O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY),
                          !standardInput};
    if (file.fd < 0) {
        return Refused(path, QStringLiteral("cannot be opened (%1)").arg(qt_error_string(errno)));
    }
    std::optional<std::uint64_t> size;
    if (!standardInput) {
        struct stat status {};
        if (fstat(file.fd, &status) != 0) {
            return Refused(path, QStringLiteral("cannot be read (%1)").arg(qt_error_string(errno)));
        }
        if (S_ISDIR(status.st_mode)) {
            return Refused(path, QStringLiteral("is a folder, not a setup file"));
        }
        if (!S_ISREG(status.st_mode)) {
            return Refused(path, QStringLiteral("is not a regular file (a pipe, a device or a socket); a setup is "
                                                "read from a file, or from standard input as -"));
        }
        size = std::uint64_t(status.st_size);
    }
    FileBytes bytes(file.fd, size);
    auto read = ReadSetupFrom(bytes);
    if (bytes.Error() != 0) {
        return Refused(path, QStringLiteral("cannot be read (%1)").arg(qt_error_string(bytes.Error())));
    }
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = path.toStdString();
        // A picture in another format is not a broken setup: say what it is.
        if (const QString other = standardInput ? QString() : OtherPicture(file.fd); !other.isEmpty()) {
            return Refused(path, other);
        }
    }
    return read;
}

std::optional<WriteFailure> SaveSetup(const QString& path, const Setup& setup) {
    if (std::string why = WhyNotWritable(setup); !why.empty()) {
        return WriteFailure{path.toStdString(), std::move(why)};
    }
    const std::string text = WriteSetup(setup);
    OutputFile file(path);
    if (!file.Open() || !file.Write(text) || !file.Finish()) {
        return WriteFailure{path.toStdString(), file.Error().toStdString()};
    }
    return std::nullopt;
}

}  // namespace velmora
