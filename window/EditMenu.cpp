// Edit: every box, or one, back to its default text.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include "window/Form1.h"
#include "desktop/QtText.h"
#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/SetupActions.h"

namespace velmora {

namespace {

// As if the default text were typed into the box.
void ResetBox(Form1& panel, const QLineEdit& box) {
    if (const ParameterBox* row = FindBox(box.objectName().toStdString())) {
        TextTable texts = panel.Texts();
        texts.Set(row->box, std::string(row->defaultText));
        panel.SetTexts(texts);
    }
}

// The box the keyboard is in, if it is one of the panel's.
QLineEdit* FocusedBox(MainWindow& window) {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box != nullptr && window.isAncestorOf(box) && FindBox(box->objectName().toStdString()) != nullptr
               ? box
               : nullptr;
}

// The box's own context menu, with "Reset this box" added.
void GiveContextMenu(Form1& panel, QLineEdit& box) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box, [&panel, &box](const QPoint& at) {
        QMenu* menu = box.createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction* reset = menu->addAction(QStringLiteral("Reset this box"));
        reset->setObjectName(QStringLiteral("resetThisBox"));
        QObject::connect(reset, &QAction::triggered, &box, [&panel, &box] { ResetBox(panel, box); });
        menu->popup(box.mapToGlobal(at));
    });
}

}  // namespace

void AddEditMenu(MainWindow& window, SetupActions& actions) {
    QMenu& menu = window.Menu(QStringLiteral("&Edit"));
    QAction* all = menu.addAction(QStringLiteral("Reset &all to defaults"));
    all->setObjectName(QStringLiteral("resetAll"));
    QObject::connect(all, &QAction::triggered, &actions, [&actions] { actions.ResetAll(); });

    QAction* one = menu.addAction(QStringLiteral("Reset this &box"));
    one->setObjectName(QStringLiteral("resetBox"));
    QObject::connect(one, &QAction::triggered, &actions, [&window] {
        if (QLineEdit* box = FocusedBox(window)) {
            ResetBox(window.Panel(), *box);
        }
    });
    // Only while the keyboard is in a box (a menu leaves the focus where it was).
    QObject::connect(&menu, &QMenu::aboutToShow, one,
                     [one, &window] { one->setEnabled(FocusedBox(window) != nullptr); });

    for (const ParameterBox& row : kParameterBoxes) {
        if (auto* box = window.Panel().findChild<QLineEdit*>(ToQString(row.box))) {
            GiveContextMenu(window.Panel(), *box);
        }
    }
}

}  // namespace velmora
