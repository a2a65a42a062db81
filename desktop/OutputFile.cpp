#include "desktop/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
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
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        // A device or a pipe: renaming over it would replace it by a file.
        auto direct = std::make_unique<QFile>(path_);
        if (!direct->open(QIODevice::WriteOnly)) {
            error_ = direct->errorString();
            return false;
        }
        file_ = std::move(direct);
        return true;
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
