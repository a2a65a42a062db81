// velmora: the window.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"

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
    velmora::MainWindow window;
    window.show();
    return QApplication::exec();
}
