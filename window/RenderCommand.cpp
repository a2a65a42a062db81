#include "window/RenderCommand.h"

#include <QStringList>

#include <algorithm>
#include "desktop/QtText.h"

namespace velmora {

namespace {

// One word as the shell reads it: quoted unless it is plainly safe.
QString ShellWord(const QString& word) {
    const auto plain = [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringLiteral("_,.=+/:@%-").contains(c));
    };
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), plain)) {
        return word;
    }
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

QString RenderCommand(Mode mode, const TextTable& texts, const ViewSettings& view, int scale, const QString& output,
                      LightingModel model) {
    QStringList words{QStringLiteral("velmora-render")};
    for (const std::string& word : ViewArguments(view, mode)) {
        words << ShellWord(QString::fromStdString(word));
    }
    if (model.reflection != LightingModel{}.reflection) {
        words << QStringLiteral("--reflection") << ToQString(InfoOf(model.reflection).name);
    }
    if (model.specular != LightingModel{}.specular) {
        words << QStringLiteral("--specular") << ToQString(InfoOf(model.specular).name);
    }
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        const ParameterBox& box = kParameterBoxes[k];
        if (texts.At(k) != box.defaultText) {
            words << QStringLiteral("--set")
                  << ShellWord(ToQString(box.alias) + QLatin1Char('=') + QString::fromStdString(texts.At(k)));
        }
    }
    if (scale > 1) {
        words << QStringLiteral("--scale") << QString::number(scale);
    }
    words << QStringLiteral("--output") << ShellWord(output);
    return words.join(QLatin1Char(' '));
}

}  // namespace velmora
