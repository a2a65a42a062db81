/*
 * Builds the top-level window with the panel as the central widget, inside a frameless scroll
 * area, and a status bar below. A PixelProbe is then attached to the panel, the status bar and the
 * window. Menus are looked up by title among the menu bar's direct children, and a menu is made
 * only when none has that title.
 */
#include "app/MainWindow.h"

#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>

#include "app/Form1.h"
#include "app/PixelProbe.h"

namespace velmora {

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    form_ = new Form1;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("panelScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form_);
    // With resizing off, the panel keeps its own size, and the scroll area shows scroll bars
    // instead of stretching or squeezing it.
    scroll->setWidgetResizable(false);
    setCentralWidget(scroll);
    statusBar()->setObjectName(QStringLiteral("statusLine"));
    // Just big enough for the whole panel.
    scroll->setMinimumSize(form_->size());
    probe_ = new PixelProbe(*form_, *statusBar(), *this);
}

QMenu& MainWindow::Menu(const QString& title) {
    // Only direct children are searched, so a submenu with the same title elsewhere is never
    // returned in place of a top-level menu.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (menu->title() == title) {
            return *menu;
        }
    }
    return *menuBar()->addMenu(title);
}

}  // namespace velmora
