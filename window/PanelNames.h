#pragma once

class QWidget;

namespace velmora {

// Gives the panel's controls words for a person and for a screen reader,
// from the mode and parameter tables: each box its plain name ("sphere
// radius") as accessible name and, with its group's hint, as tooltip; each
// group caption its first box as buddy and the hint as tooltip; each mode
// button a mnemonic (Alt+W, F, G, P) and a tooltip; the picture area a name
// and how to drag the light.
void NamePanel(QWidget& panel);

}  // namespace velmora
