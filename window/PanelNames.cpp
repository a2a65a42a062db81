/*
 * Gives the panel's boxes, group captions, mode buttons and picture their accessible names,
 * descriptions, tooltips, buddies and mnemonics. Every control is found by the object name stored
 * in the parameter and mode tables. Each helper handles one kind of control, and NamePanel runs
 * all of them.
 */
#include "window/PanelNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/QtText.h"
#include "modes/Modes.h"
#include "text/Parameters.h"

namespace velmora {

namespace {

// findChild searches all descendants by object name and returns null when nothing matches. The
// callers use the result at once, so every name in the tables must exist on the panel.
template <typename Widget>
Widget* Child(QWidget& panel, std::string_view name) {
    return panel.findChild<Widget*>(ToQString(name));
}

// Matches on the caption text and takes the first group that has it. Returns null when no group
// matches.
const ParameterGroup* GroupOf(const ParameterBox& box) {
    for (const ParameterGroup& group : kParameterGroups) {
        if (group.caption == box.group) {
            return &group;
        }
    }
    return nullptr;
}

void NameBoxes(QWidget& panel) {
    for (const ParameterBox& box : kParameterBoxes) {
        auto* edit = Child<QLineEdit>(panel, box.box);
        const ParameterGroup* group = GroupOf(box);
        // A box whose group is not found gets an empty hint. Its tooltip is then just the name
        // followed by ". ".
        const QString hint = group != nullptr ? ToQString(group->hint) : QString();
        edit->setAccessibleName(ToQString(box.name));
        edit->setAccessibleDescription(hint);
        edit->setToolTip(ToQString(box.name) + QStringLiteral(". ") + hint);
    }
}

// A caption names the group's first box in reading order; that box is the
// one a screen reader announces it with.
void NameGroups(QWidget& panel) {
    for (const ParameterGroup& group : kParameterGroups) {
        auto* label = Child<QLabel>(panel, group.label);
        label->setToolTip(ToQString(group.hint));
        for (const ParameterBox& box : kParameterBoxes) {
            if (box.group == group.caption) {
                label->setBuddy(Child<QLineEdit>(panel, box.box));
                break;
            }
        }
    }
}

void NameButtons(QWidget& panel) {
    for (const ModeInfo& mode : kModeTable) {
        auto* button = Child<QPushButton>(panel, mode.button);
        QString caption = ToQString(mode.name);
        // The '&' goes before the first occurrence of the key character, and the match is
        // case-sensitive. For example, the name "flat" with key 'l' becomes "f&lat", which
        // underlines the l and is pressed with Alt+L.
        caption.insert(caption.indexOf(QLatin1Char(mode.key)), QLatin1Char('&'));
        button->setText(caption);
        button->setToolTip(QStringLiteral("Draw the sphere: %1 (%2)").arg(ToQString(mode.title), PressKeys(mode)));
    }
}

void NamePicture(QWidget& panel) {
    // The picture widget is looked up by a fixed object name, not through a table.
    auto* picture = Child<QWidget>(panel, "pictureBox1");
    picture->setAccessibleName(QStringLiteral("picture"));
    const QString drag = QStringLiteral(
        "Drag with the right button (or Ctrl and the left) to move the light to that point, "
        "keeping its y.");
    picture->setAccessibleDescription(
        drag + QStringLiteral(" Click to pin a pixel; the arrow keys move it (Shift: ten), Enter pins the pixel "
                              "under the pointer, Escape unpins."));
    picture->setToolTip(drag);
}

}  // namespace

// The key is upper-cased for display, so a key of 'l' reads "Alt+L".
QString PressKeys(const ModeInfo& mode) { return QStringLiteral("Alt+") + QChar::fromLatin1(mode.key).toUpper(); }

void NamePanel(QWidget& panel) {
    NameBoxes(panel);
    NameGroups(panel);
    NameButtons(panel);
    NamePicture(panel);
}

}  // namespace velmora
