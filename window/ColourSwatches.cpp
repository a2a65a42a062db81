/*
 * Shows one swatch button per colour group, each tied to the panel's red, green and blue boxes,
 * which are found by name on the form. Follow recolours a swatch from its boxes whenever their
 * text changes. A click opens a colour dialog, and Write turns the chosen colour back into box
 * text. Changing that text then calls Follow again, so the boxes stay the only source of the shown
 * colour.
 */
#include "window/ColourSwatches.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/QtText.h"
#include "text/ColourBoxes.h"
#include "text/TextToNumber.h"
#include "window/Form1.h"

namespace velmora {

namespace {

// A box's text as a byte from 0 to 255; none while it reads as no number
// from 0 to 1.
std::optional<int> ByteOf(const QLineEdit& box) {
    const RealReading reading = ReadReal(box.text().toStdString());
    return reading.refusal == Refusal::None ? ChannelByte(reading.value) : std::nullopt;
}

}  // namespace

ColourSwatches::ColourSwatches(Form1& form, QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("colours"));
    setWindowTitle(QStringLiteral("Colours"));
    auto* rows = new QFormLayout(this);
    const std::vector<ColourGroup> groups = ColourGroups();
    swatches_.reserve(groups.size());
    for (const ColourGroup& group : groups) {
        // The swatch's object name takes the first letter of the group's first channel alias.
        Swatch swatch{new QPushButton(this), {}, QColor()};
        swatch.button->setObjectName(QStringLiteral("swatch_") + ToQString(group.channels[0]->alias).left(1));
        swatch.button->setFixedSize(64, 28);
        swatch.button->setAccessibleName(ToQString(group.group->caption) + QStringLiteral(" colour"));
        for (const ParameterBox* box : group.channels) {
            swatch.boxes.push_back(form.findChild<QLineEdit*>(ToQString(box->box)));
        }
        rows->addRow(ToQString(group.group->caption), swatch.button);
        swatches_.push_back(swatch);
    }
    // Signals are connected only after the vector is complete, because each lambda keeps a
    // reference to its element, and later growth of the vector would move the elements out from
    // under those references.
    for (Swatch& swatch : swatches_) {
        for (QLineEdit* box : swatch.boxes) {
            connect(box, &QLineEdit::textChanged, this, [this, &swatch] { Follow(swatch); });
        }
        connect(swatch.button, &QPushButton::clicked, this, [this, &swatch] { Choose(swatch); });
        // Each swatch starts out matching what its boxes already hold.
        Follow(swatch);
    }
}

QColor ColourSwatches::Shown(std::size_t group) const { return swatches_.at(group).shown; }

void ColourSwatches::Follow(Swatch& swatch) {
    int bytes[3] = {};
    QString unreadable;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::optional<int> byte = ByteOf(*swatch.boxes[k]);
        // Only the first unreadable box is named in the tooltip, even when several fail.
        if (!byte && unreadable.isEmpty()) {
            unreadable = swatch.boxes[k]->accessibleName();
        }
        // An unreadable channel counts as 0 here, but the early return below means such bytes are
        // never shown.
        bytes[k] = byte.value_or(0);
    }
    if (!unreadable.isEmpty()) {
        swatch.shown = QColor();
        swatch.button->setText(QStringLiteral("?"));
        swatch.button->setStyleSheet(QString());
        swatch.button->setToolTip(QStringLiteral("The %1 box holds no number from 0 to 1.").arg(unreadable));
        return;
    }
    swatch.shown = QColor(bytes[0], bytes[1], bytes[2]);
    swatch.button->setText(QString());
    swatch.button->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(swatch.shown.name()));
    swatch.button->setToolTip(QStringLiteral("Choose the colour: %1 %2 %3").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]));
}

void ColourSwatches::Choose(Swatch& swatch) {
    // An unknown colour opens the dialog on white.
    auto* dialog = new QColorDialog(swatch.shown.isValid() ? swatch.shown : QColor(Qt::white), this);
    // The dialog is opened non-modally and deletes itself when closed, so nothing here owns it
    // after this call.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [&swatch](const QColor& colour) { Write(swatch, colour); });
    dialog->open();
}

// Each box's whole text replaced as an edit, so it can be undone and
// redraws as typing does.
void ColourSwatches::Write(const Swatch& swatch, const QColor& colour) {
    const int bytes[3] = {colour.red(), colour.green(), colour.blue()};
    for (std::size_t k = 0; k < 3; ++k) {
        const QString text = ToQString(ChannelText(bytes[k]));
        // A channel whose text already matches gets no edit, so it adds no undo step and no
        // redraw.
        if (swatch.boxes[k]->text() != text) {
            swatch.boxes[k]->selectAll();
            swatch.boxes[k]->insert(text);
        }
    }
}

}  // namespace velmora
