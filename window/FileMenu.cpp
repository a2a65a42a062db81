// File: open, save, export and copy; quit.
#include <QAction>
#include <QMenu>

#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/SetupActions.h"

namespace velmora {

namespace {

// An empty key sequence leaves the action with no shortcut. The object name lets the action be
// found by name later.
QAction* Add(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

}  // namespace

void AddFileMenu(MainWindow& window, SetupActions& actions) {
    // Alt+F presses the flat button: the menu takes Alt+I.
    QMenu& menu = window.Menu(QStringLiteral("F&ile"));
    // A plain pointer is captured so that the lambdas built below can copy it.
    SetupActions* a = &actions;
    // Asks for the file, then does `then` with it; nothing when cancelled.
    const auto withFile = [a](FileQuestion question, void (SetupActions::*then)(const QString&)) {
        // The returned lambda holds its own copies of the pointer, the question and the member
        // pointer, so it still works after withFile has returned. Connecting it with `a` as
        // context disconnects it when the actions object is destroyed.
        return [a, question, then] {
            // An empty name, meaning the choice was cancelled, leaves the member function
            // uncalled.
            if (const QString file = a->ChooseFile(question); !file.isEmpty()) {
                (a->*then)(file);
            }
        };
    };
    QObject::connect(Add(menu, "openSetup", QStringLiteral("&Open setup…"), QKeySequence(Qt::CTRL | Qt::Key_O)),
                     &QAction::triggered, a, withFile(FileQuestion::OpenSetup, &SetupActions::Open));
    QObject::connect(Add(menu, "saveSetup", QStringLiteral("&Save setup…"), QKeySequence(Qt::CTRL | Qt::Key_S)),
                     &QAction::triggered, a, withFile(FileQuestion::SaveSetup, &SetupActions::Save));
    QObject::connect(
        Add(menu, "exportPicture", QStringLiteral("&Export picture…"), QKeySequence(Qt::CTRL | Qt::Key_E)),
        &QAction::triggered, a, withFile(FileQuestion::ExportPicture, &SetupActions::Export));
    menu.addSeparator();
    QObject::connect(Add(menu, "copyPicture", QStringLiteral("&Copy picture"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
                     &QAction::triggered, a, &SetupActions::CopyPicture);
    // Copy as command has no shortcut.
    QObject::connect(Add(menu, "copyCommand", QStringLiteral("Copy as co&mmand"), QKeySequence()),
                     &QAction::triggered, a, &SetupActions::CopyCommand);
    menu.addSeparator();
    // Quit closes the window instead of ending the application directly, so the window's close
    // handling still runs.
    QObject::connect(Add(menu, "quit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
                     &QAction::triggered, &window, &QWidget::close);
}

}  // namespace velmora
