#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace velmora {

// The picture velmora-render draws for a mode with these NAME=TEXT settings,
// written as a PNG into `dir`.
inline QImage Rendered(const QDir& dir, const QString& mode, const QStringList& sets = {}) {
    const QString png = dir.filePath(mode + QStringLiteral(".png"));
    QStringList arguments{QStringLiteral("--mode"), mode, QStringLiteral("--output"), png};
    for (const QString& set : sets) {
        arguments << QStringLiteral("--set") << set;
    }
    QProcess::execute(QStringLiteral(VELMORA_RENDER), arguments);
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

}  // namespace velmora
