#pragma once

#include <string>

#include "press/ProbeReport.h"

namespace velmora {

// What a probe found, in the words and formulas a front end shows: UTF-8,
// numbers as the panel writes them.

// A number with a decimal comma and `digits` significant digits ("0,935",
// "1,5e+20"); "NaN", "∞" and "−∞" for the others.
std::string DecimalText(double value, int digits = 6);

// One line for a status bar: the position, its colour and what made it,
// e.g. "(361, 259)  76 76 243  quad 5,4  N·L 0,935  R·V 0,998".
std::string ProbeSummary(const ProbeReport& report);

// The whole breakdown for an inspector, one step a line: every step as a
// formula with the press's numbers filled in, which floor or cap applied,
// and the channel. `values` are the parameters the press read.
std::string ProbeExplanation(const ProbeReport& report, const PanelValues& values);

}  // namespace velmora
