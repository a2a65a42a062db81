/*
 * Builds the File, Edit, Lessons and Help menus around one SetupActions that they all share.
 * StartWith finds that object again with findChild, so InstallMenus has to run first.
 */
#include "window/Menus.h"

#include "window/MainWindow.h"
#include "window/SetupActions.h"
#include "window/WindowArguments.h"

namespace velmora {

void InstallMenus(MainWindow& window) {
    auto* actions = new SetupActions(window);
    AddFileMenu(window, *actions);
    AddEditMenu(window, *actions);
    AddLessonsMenu(window, *actions);
    AddHelpMenu(window, *actions);
}

void StartWith(MainWindow& window, const StartChoice& start) {
    auto* actions = window.findChild<SetupActions*>();
    // A setup given at start-up is applied. Without one, a non-empty text is shown as a warning,
    // and an empty text shows nothing.
    if (start.setup) {
        actions->Apply(*start.setup, QStringLiteral("the setup given at start"));
    } else if (!start.text.isEmpty()) {
        actions->Ask().warn(start.text);
    }
}

}  // namespace velmora
