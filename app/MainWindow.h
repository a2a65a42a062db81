#pragma once

#include <QMainWindow>

class QMenu;

namespace velmora {

class Form1;
class PixelProbe;

// The program's top-level window: the menu bar above the panel, the panel
// (Form1, its 35 controls where they always stand) in a scroll area that
// only scrolls when the screen is too small for it, and a status line below.
class MainWindow final : public QMainWindow {
public:
    MainWindow();

    Form1& Panel() { return *form_; }
    PixelProbe& Probe() { return *probe_; }

    // The menu of that title, made on first use so that menus appear in the
    // order features ask for them: "&File", "&Edit", "&View", "&Lessons", "&Help".
    QMenu& Menu(const QString& title);

private:
    Form1* form_ = nullptr;
    PixelProbe* probe_ = nullptr;
};

}  // namespace velmora
