#include "desktop/SeriesWords.h"

#include <QStringList>

#include "desktop/QtText.h"

namespace velmora {

namespace {

template <typename Table>
QString NamesOf(const Table& table) {
    QStringList names;
    for (const auto& row : table) {
        names << ToQString(row.name);
    }
    return names.join(QStringLiteral(" or "));
}

QString UnknownChoice(const QString& named, bool reflection, const QString& value) {
    return QStringLiteral("%1: %2 is no %3; use %4")
        .arg(named, Quoted(value), reflection ? QStringLiteral("reflection model") : QStringLiteral("specular choice"),
             reflection ? NamesOf(kReflectionTable) : NamesOf(kSpecularTable));
}

}  // namespace

QString VariedNames() {
    QStringList names;
    for (const ParameterBox& box : kParameterBoxes) {
        names << ToQString(box.alias);
    }
    return names.join(QStringLiteral(", ")) +
           QStringLiteral(", %1 or %2").arg(ToQString(kReflectionName), ToQString(kSpecularName));
}

QString ReadSeries(const QString& named, const QString& text, Variation& variation) {
    const VariationRead read = ReadVariation(text.toStdString());
    const QString refused = QString::fromStdString(read.text);
    switch (read.problem) {
    case VariationProblem::None:
        variation = *read.variation;
        return QString();
    case VariationProblem::NoName:
        return QStringLiteral("%1: give NAME=V1,V2,... with a box's short name or %2 or %3")
            .arg(named, ToQString(kReflectionName), ToQString(kSpecularName));
    case VariationProblem::UnknownName:
        return QStringLiteral("%1: no box or model choice is called %2; use %3").arg(named, Quoted(refused), VariedNames());
    case VariationProblem::TooFewValues:
    case VariationProblem::TooManyValues:
        return QStringLiteral("%1: give from %2 to %3 values, separated by \",\" (or by \";\" when a value has a "
                              "decimal comma)")
            .arg(named)
            .arg(kSeriesMinValues)
            .arg(kSeriesMaxValues);
    case VariationProblem::UnknownChoice:
        break;
    }
    return UnknownChoice(named, text.startsWith(ToQString(kReflectionName) + u'='), refused);
}

}  // namespace velmora
