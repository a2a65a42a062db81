/*
 * Writes a file all at once through a caller's callback, which fills the device it is given and
 * returns an error text or an empty one. WriteWholeFile normally goes through QSaveFile, so the
 * target changes only when commit succeeds. An existing path that is neither a regular file nor a
 * directory goes to WriteInPlace on a plain QFile instead. Both routes turn each failure into a
 * WriteFailure through Failed.
 */
#include "app/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora {

namespace {

WriteFailure Failed(const QString& path, const QString& reason) {
    return WriteFailure{path.toStdString(), reason.toStdString()};
}

// The file's own reason when it has one (a full disk), else the writer's.
WriteFailure Failed(const QString& path, const QFileDevice& file, const QString& writer) {
    return Failed(path, file.error() != QFileDevice::NoError ? file.errorString() : writer);
}

std::optional<WriteFailure> WriteInPlace(const QString& path, const std::function<QString(QIODevice&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failed(path, file.errorString());
    }
    if (const QString failed = write(file); !failed.isEmpty()) {
        return Failed(path, file, failed);
    }
    // Buffered bytes reach the device only now; a full device says so here.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return Failed(path, file.errorString());
    }
    // close() flushes once more and returns nothing, so its failure can only be read from error()
    // afterwards.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return Failed(path, file.errorString());
    }
    return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteWholeFile(const QString& path, const std::function<QString(QIODevice&)>& write) {
    const QFileInfo target(path);
    // Only an existing FIFO, device node, socket or similar takes the in-place route; a missing
    // path or a directory goes to QSaveFile.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        return WriteInPlace(path, write);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failed(path, file.errorString());
    }
    if (const QString failed = write(file); !failed.isEmpty()) {
        return Failed(path, file, failed);
    }
    // commit() flushes, closes and renames the temporary file over the path; on failure the
    // temporary file is dropped and the old file stays.
    if (!file.commit()) {
        return Failed(path, file.errorString());
    }
    return std::nullopt;
}

}  // namespace velmora
