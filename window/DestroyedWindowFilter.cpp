#include "window/DestroyedWindowFilter.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace velmora {

bool DestroyedWindowFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client rather than the server.
    if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
        static_cast<const xcb_destroy_notify_event_t*>(message)->window == window_) {
        QCoreApplication::quit();
    }
    return false;
}

}  // namespace velmora
