// velmora: the window.
#include <QApplication>

#include "app/DestroyedWindowFilter.h"
#include "app/Form1.h"
#include "app/WindowStart.h"

int main(int argc, char* argv[]) {
    if (const std::string why = velmora::NoDisplayNamed(); !why.empty()) {
        velmora::SayWhyNoWindow(why);
        return 1;
    }
    velmora::HoldStartMessages();
    QApplication application(argc, argv);
    velmora::ReleaseStartMessages();
    velmora::Form1 form;
    form.show();
    velmora::DestroyedWindowFilter destroyed(form.winId());
    application.installNativeEventFilter(&destroyed);
    return QApplication::exec();
}
