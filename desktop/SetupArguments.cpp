/*
 * Turns the setup options on a parsed command line into one Setup, or a refusal in words.
 * ChooseSetup checks every argument before any file is read, then loads the file and applies each
 * --set in order over it. After that, --mode and the lighting choices replace what the file named.
 * The name lists built here feed both the options' help and the refusal messages.
 */
#include "desktop/SetupArguments.h"

#include <QCommandLineParser>

#include <vector>

#include "desktop/QtText.h"
#include "desktop/SetupFile.h"
#include "press/Messages.h"

namespace velmora {

namespace {

// A refusal carries no setup; `fileRefused` tells a fault in the setup file apart from a fault in
// the arguments.
ChosenSetup Refused(const QString& error, bool fileRefused = false) {
    return ChosenSetup{std::nullopt, error, fileRefused};
}

template <typename Table>
QString NamesOf(const Table& table) {
    QString names;
    for (std::size_t k = 0; k < table.size(); ++k) {
        // Joins the names with commas and puts "or" before the last: names a, b, c give "a, b or
        // c", and a single name stands alone.
        names += (k == 0 ? QString() : k + 1 == table.size() ? QStringLiteral(" or ") : QStringLiteral(", ")) +
                 ToQString(table[k].name);
    }
    return names;
}

// The choice an option names, or the refusal in words.
template <typename Choice>
std::optional<Choice> ChoiceOf(const QCommandLineParser& parser, const QCommandLineOption& option,
                               std::optional<Choice> (*named)(std::string_view), const QString& names,
                               QString& error) {
    // An option that was not given yields no choice and leaves `error` as it was.
    if (!parser.isSet(option)) {
        return std::nullopt;
    }
    const QString text = parser.value(option);
    const std::optional<Choice> choice = named(text.toStdString());
    // The refusal names the option by its first name, then gives the quoted text and the names it
    // accepts.
    if (!choice) {
        error = QStringLiteral("--%1 %2: use %3").arg(option.names().front(), Quoted(text), names);
    }
    return choice;
}

}  // namespace

QString ReflectionNames() { return NamesOf(kReflectionTable); }
QString SpecularNames() { return NamesOf(kSpecularTable); }

void SetupOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOptions({setup, set, mode, reflection, specular});
}

ChosenSetup ChooseSetup(const QCommandLineParser& parser, const SetupOptions& options, const QString& file) {
    // The arguments first: a usage error is told before any file is read.
    std::vector<Assignment> assignments;
    for (const QString& assignment : parser.values(options.set)) {
        assignments.push_back(ParseAssignment(assignment.toStdString()));
        // A null box marks an assignment that could not be parsed; the first such --set stops the
        // choosing.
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
            return Refused(QStringLiteral("unknown mode %1; use %2")
                               .arg(Quoted(parser.value(options.mode)), ToQString(ModeWords())));
        }
    }
    QString refused;
    const std::optional<ReflectionModel> reflection =
        ChoiceOf(parser, options.reflection, +[](std::string_view name) { return ReflectionNamed(name); },
                 ReflectionNames(), refused);
    const std::optional<SpecularSide> specular =
        ChoiceOf(parser, options.specular, +[](std::string_view name) { return SpecularNamed(name); },
                 SpecularNames(), refused);
    if (!refused.isEmpty()) {
        return Refused(refused);
    }
    Setup chosen;
    if (!file.isEmpty()) {
        auto loaded = LoadSetup(file);
        if (const auto* error = std::get_if<SetupError>(&loaded)) {
            return Refused(QString::fromStdString(Describe(*error)), true);
        }
        chosen = std::get<Setup>(std::move(loaded));
    }
    // Each assignment is applied in order, so a later --set for the same box wins over an earlier
    // one.
    for (const Assignment& assignment : assignments) {
        chosen.texts.Set(assignment.box->box, assignment.text);
    }
    if (mode) {
        chosen.mode = mode;
    }
    // Each lighting choice replaces the file's only when its option was given.
    chosen.model.reflection = reflection.value_or(chosen.model.reflection);
    chosen.model.specular = specular.value_or(chosen.model.specular);
    return ChosenSetup{std::move(chosen), {}, false};
}

}  // namespace velmora
