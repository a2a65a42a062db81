#include "desktop/SetupArguments.h"

#include <QCommandLineParser>

#include <vector>

#include "desktop/QtText.h"
#include "desktop/SetupFile.h"
#include "render/Messages.h"

namespace velmora {

namespace {

ChosenSetup Refused(const QString& error, bool fileRefused = false) {
    return ChosenSetup{std::nullopt, error, fileRefused};
}

}  // namespace

void SetupOptions::AddTo(QCommandLineParser& parser) const { parser.addOptions({setup, set, mode}); }

ChosenSetup ChooseSetup(const QCommandLineParser& parser, const SetupOptions& options, const QString& file) {
    // The arguments first: a usage error is told before any file is read.
    std::vector<Assignment> assignments;
    for (const QString& assignment : parser.values(options.set)) {
        assignments.push_back(ParseAssignment(assignment.toStdString()));
        if (assignments.back().box == nullptr) {
            const std::string_view why = assignments.back().error;
            return Refused(QStringLiteral("--set %1: %2")
                               .arg(Quoted(assignment), ToQString(why)));
        }
    }
    std::optional<Mode> mode;
    if (parser.isSet(options.mode)) {
        mode = ModeNamed(parser.value(options.mode).toStdString());
        if (!mode) {
            return Refused(QStringLiteral("unknown mode %1; use wireframe, flat, gouraud or phong")
                               .arg(Quoted(parser.value(options.mode))));
        }
    }
    Setup chosen;
    if (!file.isEmpty()) {
        auto loaded = LoadSetup(file);
        if (const auto* error = std::get_if<SetupError>(&loaded)) {
            return Refused(QString::fromStdString(Describe(*error)), true);
        }
        chosen = std::get<Setup>(std::move(loaded));
    }
    for (const Assignment& assignment : assignments) {
        chosen.texts.Set(assignment.box->box, assignment.text);
    }
    if (mode) {
        chosen.mode = mode;
    }
    return ChosenSetup{std::move(chosen), {}, false};
}

}  // namespace velmora
