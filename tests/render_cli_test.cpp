// End to end: the velmora-render executable as a user runs it.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "render/Press.h"
#include "surface/ImageSurface.h"

namespace velmora {
namespace {

struct CliRun {
    int status;
    std::string err;
};

// The text as one word of a shell command, whatever characters it holds.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs velmora-render with the arguments (already shell-quoted); standard
// error is captured.
CliRun RunRender(const std::string& arguments, const std::string& errFile) {
    const std::string command = Quoted(VELMORA_RENDER) + " " + arguments + " 2>" + Quoted(errFile);
    const int raw = std::system(command.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

// A file in a directory of this run's own.
class TemporaryFiles {
protected:
    std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir dir_;
};

class RenderCli : public testing::Test, protected TemporaryFiles {};

TEST_F(RenderCli, WritesThePictureAndTheTrace) {
    const CliRun run = RunRender(
        "--mode flat --set textBox1=120 --output " + Quoted(Path("f.png")) + " --trace " + Quoted(Path("f.trace")),
        Path("err"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());

    TextTable texts;
    texts.Set("r", "120");
    ImageSurface expected;
    PanelValues values;
    Press(Mode::Flat, texts, values, expected);
    const QImage written(QString::fromStdString(Path("f.png")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected.Image());

    std::ifstream trace(Path("f.trace"));
    std::string line;
    ASSERT_TRUE(std::getline(trace, line));
    EXPECT_EQ(line, "clear 255 255 255");
    int fills = 0;
    while (std::getline(trace, line)) {
        fills += line.rfind("fill ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(fills, 144);
}

struct MessageCase {
    const char* name;
    const char* arguments;
    int status;
    const char* words;  // expected in the message
};

class RenderCliMessages : public testing::TestWithParam<MessageCase>, protected TemporaryFiles {};

TEST_P(RenderCliMessages, ExitStatusAndOneLine) {
    const MessageCase& c = GetParam();
    const CliRun run = RunRender(c.arguments, Path("err"));
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("velmora-render: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCliMessages,
    testing::Values(
        MessageCase{"refused_text", "--mode gouraud --set textBox13=abc", 1,
                    "diffuse color, blue (textBox13): \"abc\" is not a number"},
        MessageCase{"colour_error", "--mode phong --set lx=0 --set ly=0 --set lz=0", 1,
                    "colour out of range at pixel (344, 394)"},
        MessageCase{"count_not_whole", "--mode wireframe --set m=12,5", 1,
                    "sphere, segments (textBox2): \"12,5\" is not a whole number"},
        MessageCase{"mode_without_value", "--mode", 2, "velmora-render:"},
        MessageCase{"unknown_mode", "--mode sepia", 2, "unknown mode"},
        MessageCase{"no_mode", "--set textBox1=1", 2, "--mode is required"},
        MessageCase{"unknown_box", "--mode flat --set textBox99=1", 2, "textBox99"},
        MessageCase{"unknown_option", "--mode flat --bogus", 2, "bogus"},
        MessageCase{"unknown_view", "--view sepia", 2, "unknown view \"sepia\""},
        MessageCase{"term_view_of_the_wireframe", "--view ambient --mode wireframe", 2,
                    "use --mode flat, gouraud or phong"},
        MessageCase{"clipping_without_mode", "--view clipping", 2, "--mode is required"},
        MessageCase{"gain_without_difference", "--view grid --gain 4", 2, "--diff and --gain go with --view diff"},
        MessageCase{"gain_not_offered", "--view diff --gain 3", 2, "--gain \"3\": use 1, 4, 16, 64"},
        MessageCase{"one_mode_to_compare", "--diff gouraud", 2, "give two modes as A,B"},
        MessageCase{"unknown_mode_to_compare", "--diff gouraud,sepia", 2, "give two modes as A,B"},
        MessageCase{"unknown_overlay", "--mode phong --overlay mesh,sparkles", 2, "--overlay \"sparkles\""},
        MessageCase{"clipping_refused_once", "--view clipping --mode phong --set h=abc", 1,
                    "h (textBox22): \"abc\" is not a number"}),
    CaseName{});

TEST_F(RenderCli, ViewsAreWrittenWithTheirPresses) {
    const CliRun grid = RunRender("--view grid --overlay mesh,light --trace " + Quoted(Path("g.trace")) + " --output " +
                                      Quoted(Path("g.png")),
                                  Path("err"));
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_TRUE(grid.err.empty()) << grid.err;
    EXPECT_EQ(QImage(QString::fromStdString(Path("g.png"))).size(), QSize(1248, 1088));
    // The trace holds the four presses, each beginning with its clear.
    std::ifstream trace(Path("g.trace"));
    std::string line;
    int clears = 0;
    while (std::getline(trace, line)) {
        clears += line.rfind("clear ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(clears, 4);
    // Each failed press of the grid is named by its mode; the wireframe reads no h.
    const CliRun refused = RunRender("--view grid --set h=abc --output " + Quoted(Path("g.png")), Path("err"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "velmora-render: flat: h (textBox22): \"abc\" is not a number\n"
              "velmora-render: gouraud: h (textBox22): \"abc\" is not a number\n"
              "velmora-render: phong: h (textBox22): \"abc\" is not a number\n");

    const CliRun same = RunRender("--view diff --diff phong,phong --gain 64 --output " + Quoted(Path("d.png")), Path("err"));
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err, "velmora-render: phong against phong: 0 pixels differ, the largest by 0 of 255; shown 64 "
                        "times as bright\n");
    const CliRun pair = RunRender("--diff flat,phong --output " + Quoted(Path("d.png")), Path("err"));
    ASSERT_EQ(pair.status, 0) << pair.err;
    EXPECT_NE(pair.err.find("velmora-render: flat against phong: "), std::string::npos) << pair.err;
    EXPECT_NE(pair.err.find("shown 16 times as bright"), std::string::npos) << pair.err;

    const CliRun term = RunRender("--view specular --mode flat --output " + Quoted(Path("s.png")), Path("err"));
    ASSERT_EQ(term.status, 0) << term.err;
    TextTable texts;
    ImageSurface expected;
    RecordPress(Mode::Flat, texts, {}, expected, LightingView::Specular);
    EXPECT_EQ(QImage(QString::fromStdString(Path("s.png"))).convertToFormat(QImage::Format_RGB32), expected.Image());
}

TEST_F(RenderCli, HelpNamesEveryBox) {
    const std::string out = Path("help");
    ASSERT_EQ(RunRender("--help >" + Quoted(out), Path("err")).status, 0);
    std::ifstream in(out);
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const ParameterBox& box : kParameterBoxes) {
        EXPECT_NE(help.find(std::string(box.box) + " "), std::string::npos) << box.box;
    }
    EXPECT_NE(help.find("--trace"), std::string::npos);
    for (const char* word : {"--view", "--diff", "--gain", "--overlay", "clipping", "brightest"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace velmora
