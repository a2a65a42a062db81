#include "window/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QWindow>

#include <array>

#include "window/Form1.h"
#include "window/LessonPane.h"
#include "window/Menus.h"
#include "window/PixelProbe.h"
#include "window/ViewMenu.h"

namespace velmora {

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    form_ = new Form1;
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("panelScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(form_);
    scroll_->setWidgetResizable(false);
    setCentralWidget(scroll_);
    statusBar()->setObjectName(QStringLiteral("statusLine"));
    pressStatus_ = new QLabel;
    pressStatus_->setObjectName(QStringLiteral("pressStatus"));
    statusBar()->addPermanentWidget(pressStatus_);
    connect(form_, &Form1::StatusChanged, pressStatus_, &QLabel::setText);
    AddViewMenu();
    scroll_->setMinimumSize(form_->size());
    probe_ = new PixelProbe(*form_, *statusBar(), *this);
    lesson_ = new LessonPane(this);
    addDockWidget(Qt::RightDockWidgetArea, lesson_);
    InstallMenus(*this);
    new ViewMenu(Menu(QStringLiteral("&View")), *form_);
}

namespace {

// The menus' places on the bar, whichever feature asks for one first; a
// menu not listed goes last.
constexpr std::array<const char*, 5> kMenuOrder = {"F&ile", "&Edit", "&View", "&Lessons", "&Help"};

std::size_t PlaceOf(const QString& title) {
    std::size_t place = 0;
    while (place < kMenuOrder.size() && title != QLatin1String(kMenuOrder[place])) {
        ++place;
    }
    return place;
}

}  // namespace

QMenu& MainWindow::Menu(const QString& title) {
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (menu->title() == title) {
            return *menu;
        }
    }
    QAction* before = nullptr;
    for (QAction* shown : menuBar()->actions()) {
        if (PlaceOf(shown->text()) > PlaceOf(title)) {
            before = shown;
            break;
        }
    }
    auto* menu = new QMenu(title, menuBar());
    menuBar()->insertMenu(before, menu);
    return *menu;
}

void MainWindow::AddViewMenu() {
    QAction* live = Menu(QStringLiteral("&View")).addAction(QStringLiteral("&Live redraw"));
    live->setObjectName(QStringLiteral("liveRedraw"));
    live->setCheckable(true);
    live->setChecked(form_->LiveRedraw());
    live->setToolTip(QStringLiteral("Redraw the picture as the boxes are edited"));
    connect(live, &QAction::toggled, form_, &Form1::SetLiveRedraw);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FitToScreen();
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::FitToScreen, Qt::UniqueConnection);
}

void MainWindow::FitToScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return;
    }
    // What the window needs around the panel: menu bar, status line, frame.
    const QSize around = frameGeometry().size() - scroll_->size();
    const QSize room = shown->availableSize() - around;
    scroll_->setMinimumSize(form_->size().boundedTo(room.expandedTo(QSize(0, 0))));
    resize(size().boundedTo(shown->availableSize() - (frameGeometry().size() - size())));
}

}  // namespace velmora
