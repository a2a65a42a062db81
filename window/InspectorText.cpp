#include "window/InspectorText.h"

#include "desktop/QtText.h"
#include "press/ProbeWords.h"

namespace velmora {

// The engine writes the words (press/ProbeWords.h), so that the window and
// the page in the browser show the same formulas with the same numbers.

QString Decimal(double value, int digits) { return ToQString(DecimalText(value, digits)); }

QString SummaryLine(const ProbeReport& report) { return ToQString(ProbeSummary(report)); }

QString Explanation(const ProbeReport& report, const PanelValues& values) {
    return ToQString(ProbeExplanation(report, values));
}

}  // namespace velmora
