// close_window WINDOW: asks an X11 window to close the way a window
// manager's close button does (a WM_DELETE_WINDOW message), so that the
// program ends by its own path. Xvfb runs no window manager to do it.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Interns the atom, creating it if the server lacks it, and blocks for the reply; a failed request
// gives XCB_ATOM_NONE. The reply is malloc'd by xcb, so it is released with std::free.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char* argv[]) {
    char* end = nullptr;
    // Base 0 lets strtoul read decimal, 0x hex or leading-zero octal ids. The argc test comes
    // first, so argv[1] is never read when it is absent.
    const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    // A non-empty tail after the number is refused. An empty argument parses as 0 with end at its
    // terminator, so the window == 0 test refuses it too. When argc != 2, short-circuiting keeps
    // the null end from being read.
    if (argc != 2 || *end != '\0' || window == 0) {
        std::fprintf(stderr, "usage: close_window WINDOW (the id xdotool prints)\n");
        return 2;
    }
    // A null display name makes xcb use DISPLAY. The connection object comes back even on failure
    // and still has to be disconnected.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "close_window: cannot open the display named by DISPLAY\n");
        xcb_disconnect(connection);
        return 1;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 is what makes data32 the valid view of the payload.
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With propagation off and an empty event mask, X delivers the event to the client that
    // created the window.
    const xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                                                            reinterpret_cast<const char*>(&message));
    // Waits for the server's answer; a window id it does not know comes back as an error here.
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    if (!sent) {
        std::fprintf(stderr, "close_window: no window %s on this display\n", argv[1]);
        return 1;
    }
    return 0;
}
