// velmora: the window.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/MainWindow.h"
#include "app/Menus.h"
#include "app/Version.h"
#include "app/VersionText.h"
#include "app/WindowArguments.h"

namespace {

// Without a display the toolkit would abort; say so in words instead.
bool DisplayAvailable() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
}

// --version is answered before any display is needed.
bool AskedForVersion(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--version") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (AskedForVersion(argc, argv)) {
        std::printf("%s\n", velmora::VersionLine().toUtf8().constData());
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            std::perror("velmora: cannot write the version to standard output");
            return 1;
        }
        return 0;
    }
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "velmora: no display found (DISPLAY is not set); velmora-render draws the pictures "
                     "without a window\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(
        QString::fromUtf8(velmora::kVersion.data(), static_cast<qsizetype>(velmora::kVersion.size())));
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(velmora::kAppId.data(), static_cast<qsizetype>(velmora::kAppId.size())));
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
