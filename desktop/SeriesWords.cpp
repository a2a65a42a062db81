/*
 * Bridges the engine's series reader to Qt texts: a clean reading fills `variation` and returns an
 * empty text, otherwise `variation` is left as it was and the refusal is returned.
 */
#include "desktop/SeriesWords.h"

#include "views/SeriesWords.h"

namespace velmora {

QString ReadSeries(const QString& named, const QString& text, Variation& variation) {
    const std::string words = text.toStdString();
    const VariationRead read = ReadVariation(words);
    if (read.problem == VariationProblem::None) {
        variation = *read.variation;
        return QString();
    }
    return QString::fromStdString(SeriesRefusal(named.toStdString(), words, read));
}

}  // namespace velmora
