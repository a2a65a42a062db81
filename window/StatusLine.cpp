#include "window/StatusLine.h"

#include "desktop/QtText.h"
#include "window/PressRunner.h"
#include "render/Messages.h"
#include "render/Modes.h"

namespace velmora {

QString StatusText(const PressResult& result) {
    if (!result.view.isEmpty()) {
        return QStringLiteral("%1; made in %2 ms").arg(result.view, QString::number(result.milliseconds, 'f', 2));
    }
    const std::string_view title = FindMode(result.record.mode)->title;
    QString mode = ToQString(title);
    mode[0] = mode[0].toUpper();
    const QString how = result.record.Drawn() ? QStringLiteral("drawn in") : QStringLiteral("stopped by the error after");
    QString status = QStringLiteral("%1: %2 %3 ms, %4 pixels painted")
                         .arg(mode, how, QString::number(result.milliseconds, 'f', 2),
                              QString::number(result.paintedPixels));
    if (result.paintedPixels == 0) {
        if (const std::string why = WhyNothingPainted(result.record); !why.empty()) {
            status += QStringLiteral(": ") + QString::fromStdString(why);
        }
    }
    return status;
}

}  // namespace velmora
