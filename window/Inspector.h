#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>
#include <optional>

#include "modes/Modes.h"
#include "surface/Color.h"

class QLabel;
class QPlainTextEdit;

namespace velmora {

struct PanelValues;
struct ProbeReport;
class SpecularPlot;

// What the Inspector is told of the pinned pixel.
struct InspectorReading {
    const ProbeReport* report = nullptr;
    const PanelValues* values = nullptr;  // the parameters the press read
    std::array<std::optional<Color>, kModeCount> inModes;  // the same pixel in every mode
    QColor onScreen;                                        // the picture on screen there
    QString reads;                                          // the mode and view read, in words
};

// A tool window beside the main one that explains the pinned pixel: every
// step of what the press computed there, as formulas with the numbers in,
// the pixel's colour on screen and in every mode, and where it lies on the
// curve of the specular factor. Its title names the mode and view it reads.
// The arrow keys move the pin while it is active.
class Inspector final : public QWidget {
    Q_OBJECT

public:
    explicit Inspector(QWidget* parent);

    void Show(const InspectorReading& reading);
    // Before any press: the pinned position alone.
    void ShowNothingYet(QPoint pinned);
    // No pixel pinned: `why` says what to do.
    void Clear(const QString& why);

    QString Heading() const;
    QString Text() const;
    // The lines of the pixel's colour on screen and in every mode.
    QString Colours() const;
    // The colour of the picture on screen at the pinned pixel, and the
    // press's own colour there; invalid when nothing is pinned.
    QColor OnScreen() const { return onScreen_; }
    QColor PressColour() const { return pressColour_; }
    // The pixel's colour in `mode`, pressed from the same texts; invalid
    // when nothing is pinned or not yet known.
    QColor InMode(Mode mode) const;
    const SpecularPlot& Plot() const { return *plot_; }

signals:
    void Stepped(QPoint delta);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* heading_ = nullptr;
    QLabel* colours_ = nullptr;
    SpecularPlot* plot_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QColor onScreen_;
    QColor pressColour_;
    std::array<QColor, kModeCount> inModes_;
};

}  // namespace velmora
