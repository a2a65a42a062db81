#pragma once

#include <QString>

#include "press/ProbeReport.h"

namespace velmora {

// Numbers as the panel writes them: a decimal comma, six significant digits.
QString Decimal(double value, int digits = 6);

// One line for the status bar: the position, its colour and what made it,
// e.g. "(361, 259)  76 76 243  quad 5,4  N·L 0,935  R·V 0,998".
QString SummaryLine(const ProbeReport& report);

// The whole breakdown for the inspector: every step as a formula with the
// press's numbers filled in, which floor or cap applied, and the channel.
// `values` are the parameters the press read.
QString Explanation(const ProbeReport& report, const PanelValues& values);

}  // namespace velmora
