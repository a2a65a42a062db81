#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace velmora {

// Ends the event loop when another program destroys the window (on X11,
// xdotool windowclose, or a window manager that gives up on it). Qt leaves
// the process running without a window otherwise.
class DestroyedWindowFilter final : public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowFilter(WId window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WId window_;
};

}  // namespace velmora
