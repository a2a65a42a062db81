/*
 * Explains in one line why a window cannot open, judging only from the environment variables.
 * Between HoldStartMessages and ReleaseStartMessages, a handler keeps Qt's critical messages in a
 * function-local list, drops its other non-fatal messages, and turns a fatal one into that line
 * and exit status 1. The release installs QuietQtMessages and then prints what was held.
 */
#include "window/WindowStart.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "desktop/QtMessages.h"
#include "text/QuoteText.h"

namespace velmora {

namespace {

std::string_view Environment(const char* name) {
    // A variable that is unset and one that is empty both give an empty view, so callers cannot
    // tell them apart.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The platform QT_QPA_PLATFORM names first ("xcb" of "xcb:option;wayland").
std::string_view NamedPlatform() {
    std::string_view platform = Environment("QT_QPA_PLATFORM");
    // With no ':' or ';' present, find_first_of gives npos and the whole value is kept.
    return platform.substr(0, platform.find_first_of(":;"));
}

// Qt's messages from the start, held until it is known whether it worked.
QStringList& HeldMessages() {
    static QStringList held;
    return held;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // std::_Exit ends the process without running atexit handlers or static destructors.
        SayWhyNoWindow(WhyNoWindow());
        // Qt would abort after this handler returns.
        std::_Exit(1);
    }
    // Qt's warnings are not shown, as after the start (QuietQtMessages).
    if (type == QtCriticalMsg) {
        // Debug, info and warning messages are dropped here, not held.
        HeldMessages() << qFormatLogMessage(type, context, text);
    }
}

}  // namespace

std::string NoDisplayNamed() {
    // A set QT_QPA_PLATFORM, such as one naming a platform that needs no display, counts as
    // something to try.
    if (Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty() &&
        Environment("QT_QPA_PLATFORM").empty()) {
        return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    }
    return {};
}

std::string WhyNoWindow() {
    const std::string_view platform = NamedPlatform();
    // This prefix test lets any value starting with "wayland" through, as well as "xcb".
    if (!platform.empty() && platform != "xcb" && platform.substr(0, 7) != "wayland") {
        return "the window system " + QuoteText(platform) + " named by QT_QPA_PLATFORM cannot start here";
    }
    // DISPLAY is checked before WAYLAND_DISPLAY, so when both are set the X server is named.
    if (!Environment("DISPLAY").empty()) {
        return "no X server answers at DISPLAY " + QuoteText(Environment("DISPLAY"));
    }
    if (!Environment("WAYLAND_DISPLAY").empty()) {
        return "the Wayland display " + QuoteText(Environment("WAYLAND_DISPLAY")) +
               " cannot be used (is Qt's Wayland support, qt6-wayland, installed?) and DISPLAY is not set";
    }
    return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
}

void SayWhyNoWindow(const std::string& why) {
    std::fprintf(stderr, "velmora: cannot open the window: %s; velmora-render draws the pictures without one\n",
                 why.c_str());
}

void HoldStartMessages() { qInstallMessageHandler(HoldMessage); }

void ReleaseStartMessages() {
    // The quiet handler goes in first, so no new message can slip between the held ones.
    QuietQtMessages("velmora");
    for (const QString& message : HeldMessages()) {
        std::fprintf(stderr, "velmora: Qt: %s\n", EscapeText(message.toStdString()).c_str());
    }
    HeldMessages().clear();
}

}  // namespace velmora
