/*
 * Builds the version texts from the program's version constant and from the Qt version reported at
 * run time by qVersion.
 */
#include "desktop/VersionText.h"

#include <QtGlobal>

#include "desktop/Version.h"

namespace velmora {

QString VersionLine() {
    return QStringLiteral("velmora ") + QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()));
}

QString AboutVersionText() {
    return VersionLine() + QStringLiteral("\nQt ") + QString::fromLatin1(qVersion());
}

}  // namespace velmora
