#pragma once

namespace velmora {

class MainWindow;
class SetupActions;
struct StartChoice;

// The window's menus: File, Edit, Lessons and Help.
void InstallMenus(MainWindow& window);

void AddFileMenu(MainWindow& window, SetupActions& actions);
// Also gives each box a context menu with "Reset this box".
void AddEditMenu(MainWindow& window, SetupActions& actions);
// The lesson presets built into the program.
void AddLessonsMenu(MainWindow& window, SetupActions& actions);
void AddHelpMenu(MainWindow& window, SetupActions& actions);

// Fills the boxes from the setup chosen at start-up and draws its mode, or
// says why the setup file was refused.
void StartWith(MainWindow& window, const StartChoice& start);

}  // namespace velmora
