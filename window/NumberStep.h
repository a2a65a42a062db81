#pragma once

#include <QObject>
#include <QString>

#include "text/Parameters.h"

class QLineEdit;

namespace velmora {

// `text` with its number moved by `steps` units of its last digit, written
// the way it was typed: "0,7" one up is "0,8", "0,95" is "0,96", "-0,1" is
// "0,0", "1e-3" is "2e-3". Counts move by whole units and not above the
// mesh's limit. A text that reads as no number comes back unchanged.
QString StepNumber(const QString& text, int steps, BoxKind kind);

// Makes the panel's boxes into sliders: Up and Down, and the mouse wheel
// over a box, step its number by one unit (ten with Shift). The new text is
// put in as an edit, so it can be undone and redraws like typing.
class NumberNudger final : public QObject {
public:
    explicit NumberNudger(QObject* parent) : QObject(parent) {}
    void Watch(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Wheel turn not yet a whole step, in eighths of a degree.
    int wheelRest_ = 0;
};

}  // namespace velmora
