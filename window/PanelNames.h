#pragma once

#include <QString>

class QWidget;

namespace velmora {

struct ModeInfo;

// The keys that press a mode's button: "Alt+P".
QString PressKeys(const ModeInfo& mode);

// Gives the panel's controls words for a person and for a screen reader,
// from the mode and parameter tables: each box its plain name ("sphere
// radius") as accessible name and, with its group's hint, as tooltip; each
// group caption its first box as buddy and the hint as tooltip; each mode
// button its row's key as mnemonic and a tooltip; the picture area a name
// and how to drag the light.
void NamePanel(QWidget& panel);

}  // namespace velmora
