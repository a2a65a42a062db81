// File: open, save, export and copy; quit.
#include <QAction>
#include <QMenu>

#include "app/MainWindow.h"
#include "app/Menus.h"
#include "app/SetupActions.h"

namespace velmora {

namespace {

// Makes one menu entry with an object name, so it can be found with findChild, and with the given
// shortcut. An empty QKeySequence leaves the entry without a shortcut, as Copy as command is.
QAction* Add(QMenu& menu, const char* name, const QString& text, const QKeySequence& keys) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

}  // namespace

// Fills the "&File" menu, which is made on the first call and reused after that. Entries appear in
// the order added, with separators splitting the file actions, the clipboard actions and Quit.
// Every handler uses `a` as its context object, so the connections end when the SetupActions
// object is destroyed.
void AddFileMenu(MainWindow& window, SetupActions& actions) {
    QMenu& menu = window.Menu(QStringLiteral("&File"));
    SetupActions* a = &actions;
    QObject::connect(Add(menu, "openSetup", QStringLiteral("&Open setup…"), QKeySequence(Qt::CTRL | Qt::Key_O)),
                     &QAction::triggered, a, [a] {
                         // Only a non-empty file name goes on to Open; with an empty one nothing
                         // is opened. Saving and exporting below follow the same rule.
                         if (const QString file = a->ChooseFile(FileQuestion::OpenSetup); !file.isEmpty()) {
                             a->Open(file);
                         }
                     });
    QObject::connect(Add(menu, "saveSetup", QStringLiteral("&Save setup…"), QKeySequence(Qt::CTRL | Qt::Key_S)),
                     &QAction::triggered, a, [a] {
                         if (const QString file = a->ChooseFile(FileQuestion::SaveSetup); !file.isEmpty()) {
                             a->Save(file);
                         }
                     });
    QObject::connect(
        Add(menu, "exportPicture", QStringLiteral("&Export picture…"), QKeySequence(Qt::CTRL | Qt::Key_E)),
        &QAction::triggered, a, [a] {
            if (const QString file = a->ChooseFile(FileQuestion::ExportPicture); !file.isEmpty()) {
                a->Export(file);
            }
        });
    menu.addSeparator();
    QObject::connect(Add(menu, "copyPicture", QStringLiteral("&Copy picture"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
                     &QAction::triggered, a, [a] { a->CopyPicture(); });
    QObject::connect(Add(menu, "copyCommand", QStringLiteral("Copy as co&mmand"), QKeySequence()),
                     &QAction::triggered, a, [a] { a->CopyCommand(); });
    menu.addSeparator();
    // Quit calls QWidget::close on the main window, the same close event as closing the window by
    // its frame.
    QObject::connect(Add(menu, "quit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
                     &QAction::triggered, &window, &QWidget::close);
}

}  // namespace velmora
