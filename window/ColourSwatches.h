#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;

namespace velmora {

class Form1;
struct ColourGroup;

// View ▸ Colours…: a small tool window beside the main one with a swatch for
// each colour group of the panel (light, specular, diffuse, ambient).
// Clicking a swatch opens the colour dialog; the colour chosen is put into
// the group's three boxes as the panel writes decimals ("0,2"), as typing
// would, so live redraw draws it. Each swatch follows what its boxes hold;
// while a box reads as no number from 0 to 1 the swatch shows "?".
class ColourSwatches final : public QWidget {
    Q_OBJECT

public:
    ColourSwatches(Form1& form, QWidget* parent);

    // The colour swatch `group` shows; invalid while unknown.
    QColor Shown(std::size_t group) const;

private:
    struct Swatch {
        QPushButton* button;
        std::vector<QLineEdit*> boxes;  // red, green, blue
        QColor shown;
    };

    void Follow(Swatch& swatch);
    void Choose(Swatch& swatch);
    static void Write(const Swatch& swatch, const QColor& colour);

    std::vector<Swatch> swatches_;
};

}  // namespace velmora
