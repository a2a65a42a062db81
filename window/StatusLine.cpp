/*
 * Builds the status line after a press from two parts. StatusWithoutModel gives either the view's
 * own text with its time, or the mode, the time and the painted pixel count, plus a reason when
 * nothing was painted. ModelNote appends the lighting model, but only when some press of the
 * result lit by a rule.
 */
#include "window/StatusLine.h"

#include <algorithm>

#include "desktop/QtText.h"
#include "window/PressRunner.h"
#include "press/Messages.h"
#include "modes/Modes.h"
#include "views/Series.h"

namespace velmora {

namespace {

// "; lit by Blinn-Phong" when the press lit with a model other than the
// default; empty otherwise. A series of a model choice lights each picture
// with its own value of it: only the choice they share is named.
QString ModelNote(const PressResult& result) {
    LightingModel model = result.record.model;
    // The model is only worth naming when at least one press's mode lights by a rule.
    const bool lit = std::any_of(result.presses.begin(), result.presses.end(),
                                 [](const PressRecord& press) { return FindMode(press.mode)->rule.has_value(); });
    const bool series = result.settings.kind == ViewKind::Series;
    if (series && result.settings.vary.name == kSpecularName) {
        model.specular = LightingModel{}.specular;
    }
    if (series && result.settings.vary.name == kReflectionName) {
        model.reflection = LightingModel{}.reflection;
        // For example, a lit reflection series whose specular setting is not the default gives ";
        // " followed by that setting's title.
        if (lit && !model.IsDefault()) {
            QString side = ToQString(InfoOf(model.specular).title);
            // The title's first character is indexed, so it must not be empty; lowercasing it lets
            // the title sit mid-sentence.
            side[0] = side[0].toLower();
            return QStringLiteral("; %1").arg(side);
        }
    }
    if (model.IsDefault() || !lit) {
        return QString();
    }
    return QStringLiteral("; lit by %1").arg(QString::fromStdString(ModelTitle(model)));
}

QString StatusWithoutModel(const PressResult& result) {
    if (!result.view.isEmpty()) {
        // Milliseconds always show two decimals, so 3.14159 gives "3.14".
        return QStringLiteral("%1; made in %2 ms").arg(result.view, QString::number(result.milliseconds, 'f', 2));
    }
    const std::string_view title = FindMode(result.record.mode)->title;
    QString mode = ToQString(title);
    // The mode title is capitalised to open the sentence, which needs a non-empty title.
    mode[0] = mode[0].toUpper();
    const QString how = result.record.Drawn() ? QStringLiteral("drawn in") : QStringLiteral("stopped by the error after");
    QString status = QStringLiteral("%1: %2 %3 ms, %4 pixels painted")
                         .arg(mode, how, QString::number(result.milliseconds, 'f', 2),
                              QString::number(result.paintedPixels));
    // A reason is added only when no pixel was painted and WhyNothingPainted gives one.
    if (result.paintedPixels == 0) {
        if (const std::string why = WhyNothingPainted(result.record); !why.empty()) {
            status += QStringLiteral(": ") + QString::fromStdString(why);
        }
    }
    return status;
}

}  // namespace

QString StatusText(const PressResult& result) { return StatusWithoutModel(result) + ModelNote(result); }

}  // namespace velmora
