/*
 * Lays out the main window: the panel sits in a scroll area on the left, and a stage that follows
 * the panel's picture area fills the rest. The status line shows the form's status changes, and a
 * lesson pane docks on the right. Menu() finds or creates a menu in a fixed bar order, so features
 * may ask for menus in any order. The View menu also holds presentation actions (full screen,
 * hiding the panel, text size) and a Colours window. showEvent fits the window to its screen.
 */
#include "window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <array>

#include "window/ColourSwatches.h"
#include "window/Form1.h"
#include "window/LessonPane.h"
#include "window/PictureBox.h"
#include "window/Menus.h"
#include "window/PixelProbe.h"
#include "window/ModelMenu.h"
#include "window/StatusMessage.h"
#include "window/ViewMenu.h"
#include "window/ToolPlacement.h"

namespace velmora {

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Form1"));
    form_ = new Form1;
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("panelScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(form_);
    // The panel keeps its own size and scrolls; it is never stretched.
    scroll_->setWidgetResizable(false);
    // The panel keeps its font whatever size the interface's text takes.
    QFont panelFont = form_->font();
    // Setting the size, even to the same value, makes it explicit on the form, so
    // QApplication::setFont in ChangeFontSize no longer changes it.
    panelFont.setPointSizeF(panelFont.pointSizeF());
    form_->setFont(panelFont);
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The scroll area grows no wider than its hint, and the stage, with stretch 1, takes the rest
    // of the width.
    scroll_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    row->addWidget(scroll_);
    stage_ = new PictureBox(central);
    stage_->setObjectName(QStringLiteral("stage"));
    stage_->setMinimumSize(0, 0);
    stage_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stage_->Follow(form_->PictureArea());
    row->addWidget(stage_, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("statusLine"));
    status_ = new StatusMessage;
    statusBar()->addWidget(status_, 1);
    connect(form_, &Form1::StatusChanged, status_, &StatusMessage::SetPress);
    AddViewMenu();
    // The minimum is the whole panel at first; FitToScreen later bounds it to what the screen
    // allows.
    scroll_->setMinimumSize(form_->size());
    probe_ = new PixelProbe(*form_, *status_, *this);
    lesson_ = new LessonPane(this);
    addDockWidget(Qt::RightDockWidgetArea, lesson_);
    InstallMenus(*this);
    // The View menu's entries come in the order added: live redraw, then ViewMenu's, then the
    // presentation entries, then Colours last.
    new ViewMenu(Menu(QStringLiteral("&View")), *form_);
    new ModelMenu(Menu(QStringLiteral("&Model")), *form_);
    AddPresentationMenu();
    AddColoursEntry();
}

namespace {

// The menus' places on the bar, whichever feature asks for one first; a
// menu not listed goes last.
constexpr std::array<const char*, 6> kMenuOrder = {"F&ile", "&Edit", "&View", "&Model", "&Lessons", "&Help"};

// Gives the title's index in kMenuOrder, or the list's size for a title not listed: "&Help" gives
// 5 and "Tools" gives 6, so unlisted menus sort after every listed one.
std::size_t PlaceOf(const QString& title) {
    std::size_t place = 0;
    while (place < kMenuOrder.size() && title != QLatin1String(kMenuOrder[place])) {
        ++place;
    }
    return place;
}

}  // namespace

QMenu& MainWindow::Menu(const QString& title) {
    // Titles must match exactly, ampersand included: "View" would not find "&View".
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (menu->title() == title) {
            return *menu;
        }
    }
    QAction* before = nullptr;
    for (QAction* shown : menuBar()->actions()) {
        // The new menu goes before the first menu on the bar whose place is greater; with none,
        // `before` stays null and it is appended. With File and Help present, "&Lessons" (4) goes
        // before Help (5).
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

// Last in the View menu: the entries above keep their places.
void MainWindow::AddColoursEntry() {
    QMenu& menu = Menu(QStringLiteral("&View"));
    menu.addSeparator();
    QAction* colours = menu.addAction(QStringLiteral("&Colours\u2026"));
    colours->setObjectName(QStringLiteral("showColours"));
    connect(colours, &QAction::triggered, this, &MainWindow::ShowColours);
}

void MainWindow::ShowColours() {
    // The window is created and placed on the first request only; later requests show and raise
    // the same one.
    if (colours_ == nullptr) {
        colours_ = new ColourSwatches(*form_, this);
        PlaceToolWindowOf(*colours_, *this, *form_);
    }
    colours_->show();
    colours_->raise();
}

void MainWindow::AddPresentationMenu() {
    QMenu& menu = Menu(QStringLiteral("&View"));
    menu.addSeparator();
    const auto add = [this, &menu](const char* name, const QString& title, const QList<QKeySequence>& keys) {
        QAction* action = menu.addAction(title);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        // Also with the panel hidden or the menu bar out of reach.
        addAction(action);
        return action;
    };
    QAction* full = add("fullScreen", QStringLiteral("&Full screen"), {QKeySequence(Qt::Key_F11)});
    full->setCheckable(true);
    connect(full, &QAction::toggled, this, &MainWindow::SetFullScreen);
    QAction* panel = add("showPanel", QStringLiteral("Show the &panel"), {QKeySequence(Qt::Key_F9)});
    panel->setCheckable(true);
    panel->setChecked(true);
    connect(panel, &QAction::toggled, this, &MainWindow::SetPanelShown);
    connect(add("largerText", QStringLiteral("&Larger text"),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            &QAction::triggered, this, [this] { ChangeFontSize(1); });
    connect(add("smallerText", QStringLiteral("&Smaller text"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            &QAction::triggered, this, [this] { ChangeFontSize(-1); });
}

void MainWindow::SetFullScreen(bool on) {
    if (on) {
        showFullScreen();
    } else {
        showNormal();
    }
}

void MainWindow::SetPanelShown(bool shown) { scroll_->setVisible(shown); }

void MainWindow::ChangeFontSize(int points) {
    QFont font = QApplication::font();
    // The size stays between 6 and 40 points: 39.5 + 1 gives 40.
    const double size = std::clamp(font.pointSizeF() + points, 6.0, 40.0);
    font.setPointSizeF(size);
    QApplication::setFont(font);
    // Views that carry captions are drawn again in the new font.
    form_->RelabelView();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FitToScreen();
    // showEvent runs on every show, and UniqueConnection keeps the screen signal from being
    // connected twice.
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::FitToScreen, Qt::UniqueConnection);
}

void MainWindow::FitToScreen() {
    const QScreen* shown = screen();
    if (shown == nullptr) {
        return;
    }
    // What the window needs around the panel: menu bar, status line, frame.
    const QSize around = frameGeometry().size() - scroll_->size();
    // room is the screen's available area minus the window's own chrome.
    const QSize room = shown->availableSize() - around;
    // A negative room is clamped to zero. The panel's minimum becomes its full size or the room,
    // whichever is smaller: a form of 848×557 with room 800×600 gives 800×557.
    scroll_->setMinimumSize(form_->size().boundedTo(room.expandedTo(QSize(0, 0))));
    // The client size is capped so that the window, frame included, fits the available area.
    resize(size().boundedTo(shown->availableSize() - (frameGeometry().size() - size())));
}

}  // namespace velmora
