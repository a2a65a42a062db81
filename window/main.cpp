// velmora: the window.
#include <QApplication>

#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>

#include "window/DestroyedWindowFilter.h"
#include "desktop/QtText.h"
#include "window/MainWindow.h"
#include "window/Menus.h"
#include "desktop/Version.h"
#include "desktop/VersionText.h"
#include "window/WindowArguments.h"
#include "window/WindowStart.h"

namespace {

// --version is answered before any display is needed.
bool AskedForVersion(int argc, char* argv[]) {
    for (int k = 1; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--version") {
            return true;
        }
    }
    return false;
}

// The window, or none (having said why) when the system refuses the thread
// that draws its presses: at its limit of processes, say.
std::unique_ptr<velmora::MainWindow> Built() {
    try {
        return std::make_unique<velmora::MainWindow>();
    } catch (const std::system_error& refused) {
        velmora::SayWhyNoWindow("the system refuses to start a thread (" + refused.code().message() + ")");
        return nullptr;
    }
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
    if (const std::string why = velmora::NoDisplayNamed(); !why.empty()) {
        velmora::SayWhyNoWindow(why);
        return 1;
    }
    velmora::HoldStartMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(velmora::ToQString(velmora::kVersion));
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(velmora::ToQString(velmora::kAppId));
    const velmora::StartChoice start = velmora::ParseWindowCommandLine(QApplication::arguments());
    if (start.outcome == velmora::StartChoice::Outcome::Help) {
        std::fputs(start.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (start.outcome == velmora::StartChoice::Outcome::UsageError) {
        std::fprintf(stderr, "velmora: %s (see --help)\n", start.text.toLocal8Bit().constData());
        return 2;
    }
    const std::unique_ptr<velmora::MainWindow> window = Built();
    if (!window) {
        return 1;
    }
    window->show();
    // Held until now: a thread of Qt's refused up to here ends the start in
    // one line (HoldStartMessages), as the press thread's does above.
    velmora::ReleaseStartMessages();
    velmora::DestroyedWindowFilter destroyed(window->winId());
    application.installNativeEventFilter(&destroyed);
    velmora::StartWith(*window, start);
    return QApplication::exec();
}
