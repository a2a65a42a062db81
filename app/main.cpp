// velmora: the window.
#include <QApplication>

#include <cstdio>
#include <string_view>

#include "app/DestroyedWindowFilter.h"
#include "app/MainWindow.h"
#include "app/Version.h"
#include "app/VersionText.h"
#include "app/WindowStart.h"

namespace {

// --version is answered before any display is needed.
bool AskedForVersion(int argc, char* argv[]) {
    // Starts at 1 to skip the program name; the flag counts wherever it stands, so it wins over
    // every other argument.
    for (int k = 1; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--version") {
            return true;
        }
    }
    return false;
}

// Passes the size explicitly because a string_view need not end in a null byte.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

int main(int argc, char* argv[]) {
    if (AskedForVersion(argc, argv)) {
        std::printf("%s\n", velmora::VersionLine().toUtf8().constData());
        // fflush catches an error while pushing out the buffer, and ferror one from earlier, so a
        // closed or full standard output exits with 1.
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
    // Keep the QApplication constructor between HoldStartMessages and ReleaseStartMessages.
    velmora::HoldStartMessages();
    QApplication application(argc, argv);
    velmora::ReleaseStartMessages();
    QApplication::setApplicationVersion(FromView(velmora::kVersion));
    // Lets desktops match the window to its installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(FromView(velmora::kAppId));
    velmora::MainWindow window;
    window.show();
    // Built after show() so that it is given the shown window's native id.
    velmora::DestroyedWindowFilter destroyed(window.winId());
    application.installNativeEventFilter(&destroyed);
    return QApplication::exec();
}
