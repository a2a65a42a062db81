// Help: the keyboard shortcuts, and what this program is.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include "desktop/QtText.h"
#include "modes/Modes.h"
#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/PanelNames.h"
#include "window/SetupActions.h"
#include "desktop/Version.h"

namespace velmora {

namespace {

// The keys of the panel itself, which no menu lists, after the mode buttons'.
constexpr struct {
    const char* keys;
    const char* what;
} kPanelKeys[] = {
    {"Enter", "in a box: draw the mode on screen again; on a button: press it"},
    {"Space", "press the button that has the focus"},
    {"Up, Down (Shift: ten times)", "step the number in a box by one unit of its last digit"},
    {"Tab, Shift+Tab", "the next or previous box or button"},
    {"Right-drag or Ctrl+drag", "on the picture: move the light's x and z there"},
    {"Arrow keys", "move the pixel pinned in the Inspector"},
};

QString Row(const QString& keys, const QString& what) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>").arg(keys.toHtmlEscaped(),
                                                                                   what.toHtmlEscaped());
}

// Every menu command that has a shortcut, as the menus hold them now.
QString ShortcutTable(const MainWindow& window) {
    QString rows;
    for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            if (!action->shortcut().isEmpty()) {
                rows += Row(action->shortcut().toString(QKeySequence::NativeText),
                            action->text().remove(QLatin1Char('&')));
            }
        }
    }
    QStringList modeKeys;
    for (const ModeInfo& mode : kModeTable) {
        modeKeys << PressKeys(mode);
    }
    rows += Row(modeKeys.join(QStringLiteral(", ")), QStringLiteral("press ") + ToQString(ModeWords()));
    for (const auto& key : kPanelKeys) {
        rows += Row(QString::fromUtf8(key.keys), QString::fromUtf8(key.what));
    }
    return QStringLiteral("<table>") + rows + QStringLiteral("</table>");
}

QString AboutText() {
    return QStringLiteral("<p><b>Velmora %1</b></p>"
                          "<p>A sphere drawn as wireframe, flat, Gouraud or Phong shading, lit by the Phong "
                          "reflection model: a small tool for learning how shading works.</p>"
                          "<p>Qt %2 (built with %3)</p>")
        .arg(ToQString(kVersion), QString::fromLatin1(qVersion()),
             QStringLiteral(QT_VERSION_STR));
}

}  // namespace

void AddHelpMenu(MainWindow& window, SetupActions& actions) {
    QMenu& menu = window.Menu(QStringLiteral("&Help"));
    QAction* shortcuts = menu.addAction(QStringLiteral("&Keyboard shortcuts"));
    shortcuts->setObjectName(QStringLiteral("shortcuts"));
    QObject::connect(shortcuts, &QAction::triggered, &actions, [&actions, &window] {
        actions.Ask().inform(QStringLiteral("Keyboard shortcuts"), ShortcutTable(window));
    });
    QAction* about = menu.addAction(QStringLiteral("&About Velmora"));
    about->setObjectName(QStringLiteral("about"));
    QObject::connect(about, &QAction::triggered, &actions,
                     [&actions] { actions.Ask().inform(QStringLiteral("About Velmora"), AboutText()); });
}

}  // namespace velmora
