#include "desktop/OutputFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// Why writing to the file failed. When a write came up short (the disk
// filled or the size limit was reached part way) Qt has no reason to give;
// writing what its buffer still holds fails at once, with the system's.
QString FailureReason(QFileDevice& file) {
    const QString first = file.errorString();
    file.unsetError();
    if (!file.flush() && file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return first;
}

}  // namespace

QString NotAFile(const QString& path) {
    struct stat status {};
    if (path == QStringLiteral("-") || stat(QFile::encodeName(path).constData(), &status) != 0 ||
        S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        return QString();
    }
    const char* what = S_ISFIFO(status.st_mode)                              ? "a named pipe"
                       : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                       : S_ISSOCK(status.st_mode)                            ? "a socket"
                                                                             : "a special file";
    return QStringLiteral("it is %1, not a file").arg(QString::fromLatin1(what));
}

OutputFile::OutputFile(QString path) : path_(std::move(path)) {}

OutputFile::~OutputFile() = default;

bool OutputFile::IsStandardOutput() const { return path_ == QStringLiteral("-"); }

bool OutputFile::Open() {
    if (IsStandardOutput()) {
        // A closed descriptor 1 may since have been given to another file.
        if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
            error_ = QStringLiteral("it is closed");
            return false;
        }
        auto out = std::make_unique<QFile>();
        if (!out->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            error_ = out->errorString();
            return false;
        }
        file_ = std::move(out);
        return true;
    }
    // A pipe would be waited on, and renaming over it or a device would
    // put a file in its place.
    error_ = NotAFile(path_);
    if (!error_.isEmpty()) {
        return false;
    }
    auto replacement = std::make_unique<QSaveFile>(path_);
    if (!replacement->open(QIODevice::WriteOnly)) {
        error_ = replacement->errorString();
        return false;
    }
    replacing_ = replacement.get();
    file_ = std::move(replacement);
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (failed_) {
        return false;
    }
    // Qt gives no reason for a write that came up short (the disk filled or
    // the size limit was reached part way); writing the rest gives the
    // system's, or completes it.
    const auto size = static_cast<qint64>(bytes.size());
    for (qint64 done = 0; done < size;) {
        const qint64 written = file_->write(bytes.data() + done, size - done);
        if (written <= 0) {
            error_ = FailureReason(*file_);
            failed_ = true;
            return false;
        }
        done += written;
    }
    return true;
}

bool OutputFile::Finish() {
    // QSaveFile::commit() does not see a failure of its last flush (it would
    // put an empty or cut-off file in place): flush and check first.
    bool written = !failed_ && file_->flush() && file_->error() == QFileDevice::NoError;
    if (!written && !failed_) {
        error_ = FailureReason(*file_);
    }
    if (replacing_ != nullptr) {
        if (!written) {
            replacing_->cancelWriting();
        }
        if (!replacing_->commit() && written) {
            error_ = replacing_->errorString();
            written = false;
        }
        return written;
    }
    file_->close();
    if (written && file_->error() != QFileDevice::NoError) {
        error_ = file_->errorString();
        written = false;
    }
    return written;
}

}  // namespace velmora
