// The window's executable started where no window can open: one line saying
// why and exit status 1, never Qt's abort.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/CaseName.h"

namespace velmora {
namespace {

struct DeadDisplay {
    const char* name;
    const char* environment;  // set for the run, after DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are cleared
    const char* words;        // in the message
};

class WindowStart : public testing::TestWithParam<DeadDisplay> {};

TEST_P(WindowStart, SaysWhyAndExits) {
    const DeadDisplay c = GetParam();
    QTemporaryDir dir;
    const std::string err = dir.filePath(QStringLiteral("err")).toStdString();
    // Should a window open after all, it is ended rather than waited for.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(c.environment) +
                                " timeout -s KILL 30 " + VELMORA_WINDOW + " 2>" + err;
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.rfind("velmora: cannot open the window: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.words), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

const DeadDisplay kDeadDisplays[] = {
    {"no_display", "", "no display is set"},
    {"empty_display", "DISPLAY=", "no display is set"},
    // A display number no X server uses.
    {"display_without_server", "DISPLAY=:31999", "no X server answers at DISPLAY \":31999\""},
    {"display_with_escapes", "DISPLAY=\"$(printf ':31999\\033[2J')\"",
     "no X server answers at DISPLAY \":31999\\x1b[2J\""},
    {"wayland_session_without_support", "WAYLAND_DISPLAY=wayland-31999 XDG_SESSION_TYPE=wayland",
     "the Wayland display \"wayland-31999\" cannot be used"},
    {"unknown_platform", "QT_QPA_PLATFORM=bogus DISPLAY=:31999",
     "the window system \"bogus\" named by QT_QPA_PLATFORM cannot start here"},
    {"platform_without_its_display", "QT_QPA_PLATFORM=xcb DISPLAY=:31999", "no X server answers at DISPLAY \":31999\""},
#ifndef VELMORA_SANITIZED
    // The sanitizers' runtime must be loaded first, before the shim.
    {"threads_refused", "QT_QPA_PLATFORM=offscreen LD_PRELOAD=" VELMORA_NO_THREADS,
     "the system refuses to start a thread (Resource temporarily unavailable)"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Table, WindowStart, testing::ValuesIn(kDeadDisplays), CaseName{});

}  // namespace
}  // namespace velmora
