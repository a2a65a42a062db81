#pragma once

#include <string>

namespace velmora {

// Starting the window, or saying in one line why it cannot start. Qt ends
// the process with SIGABRT when its window system cannot start (a stale
// DISPLAY, a Wayland session without Qt's Wayland support, an unknown
// QT_QPA_PLATFORM); these turn that into words and exit status 1.

// Why no window can open, before trying: no display is named at all. Empty
// when there is one to try.
std::string NoDisplayNamed();

// Why the window system failed to start, judged from the environment.
std::string WhyNoWindow();

// "velmora: cannot open the window: WHY; ...", on standard error.
void SayWhyNoWindow(const std::string& why);

// Between these two calls Qt's messages are held back, and a fatal one says
// WhyNoWindow() in one line and ends the process with status 1; so does
// Qt's word that the system refused one of its threads, which Qt would wait
// for for ever. Released,
// the critical messages held back are shown after all, each on one line, and
// Qt's messages are kept quiet from then on (QuietQtMessages).
void HoldStartMessages();
void ReleaseStartMessages();

}  // namespace velmora
