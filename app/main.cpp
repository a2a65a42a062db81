// velmora: the window.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/Menus.h"
#include "app/WindowArguments.h"

namespace {

// Without a display the toolkit would abort; say so in words instead.
bool DisplayAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "velmora: no display found (DISPLAY is not set); velmora-render draws the pictures "
                     "without a window\n");
        return 1;
    }
    QApplication application(argc, argv);
    const velmora::WindowStart start = velmora::ParseWindowCommandLine(QApplication::arguments());
    if (start.outcome == velmora::WindowStart::Outcome::Help) {
        std::fputs(start.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (start.outcome == velmora::WindowStart::Outcome::UsageError) {
        std::fprintf(stderr, "velmora: %s (see --help)\n", start.text.toLocal8Bit().constData());
        return 2;
    }
    velmora::MainWindow window;
    window.show();
    velmora::StartWith(window, start);
    return QApplication::exec();
}
