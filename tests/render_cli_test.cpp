// End to end: the velmora-render executable as a user runs it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <array>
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

// Runs velmora-render with the arguments (already shell-quoted); standard
// error is captured.
CliRun RunRender(const std::string& arguments, const std::string& errFile) {
    const std::string command = std::string(VELMORA_RENDER) + " " + arguments + " 2>" + errFile;
    const int raw = std::system(command.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

class RenderCli : public testing::Test {
protected:
    std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(RenderCli, WritesThePictureAndTheTrace) {
    const CliRun run = RunRender("--mode flat --set textBox1=120 --output " + Path("f.png") + " --trace " +
                                  Path("f.trace"),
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

TEST_F(RenderCli, ExitStatusAndMessages) {
    const struct {
        const char* arguments;
        int status;
        const char* words;  // expected in the message
    } cases[] = {
        {"--mode gouraud --set textBox13=abc", 1, "diffuse color, blue (textBox13): \"abc\" is not a number"},
        {"--mode phong --set lx=0 --set ly=0 --set lz=0", 1, "colour out of range at pixel (344, 394)"},
        {"--mode wireframe --set m=12,5", 1, "sphere, segments (textBox2): \"12,5\" is not a whole number"},
        {"--mode", 2, "velmora-render:"},
        {"--mode sepia", 2, "unknown mode"},
        {"--set textBox1=1", 2, "--mode is required"},
        {"--mode flat --set textBox99=1", 2, "textBox99"},
        {"--mode flat --bogus", 2, "bogus"},
        {"--view sepia", 2, "unknown view \"sepia\""},
        {"--view ambient --mode wireframe", 2, "use --mode flat, gouraud or phong"},
        {"--view clipping", 2, "--mode is required"},
        {"--view grid --gain 4", 2, "--diff and --gain go with --view diff"},
        {"--view diff --gain 3", 2, "--gain \"3\": use 1, 4, 16, 64"},
        {"--diff gouraud", 2, "give two modes as A,B"},
        {"--diff gouraud,sepia", 2, "give two modes as A,B"},
        {"--mode phong --overlay mesh,sparkles", 2, "--overlay \"sparkles\""},
        {"--view clipping --mode phong --set h=abc", 1, "h (textBox22): \"abc\" is not a number"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunRender(c.arguments, Path("err"));
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.words), std::string::npos) << c.arguments << " said: " << run.err;
        EXPECT_EQ(run.err.rfind("velmora-render: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(RenderCli, ViewsAreWrittenWithTheirPresses) {
    const CliRun grid = RunRender("--view grid --overlay mesh,light --trace " + Path("g.trace") + " --output " +
                                      Path("g.png"),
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
    const CliRun refused = RunRender("--view grid --set h=abc --output " + Path("g.png"), Path("err"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "velmora-render: flat: h (textBox22): \"abc\" is not a number\n"
              "velmora-render: gouraud: h (textBox22): \"abc\" is not a number\n"
              "velmora-render: phong: h (textBox22): \"abc\" is not a number\n");

    const CliRun same = RunRender("--view diff --diff phong,phong --gain 64 --output " + Path("d.png"), Path("err"));
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err, "velmora-render: phong against phong: 0 pixels differ, the largest by 0 of 255; shown 64 "
                        "times as bright\n");
    const CliRun pair = RunRender("--diff flat,phong --output " + Path("d.png"), Path("err"));
    ASSERT_EQ(pair.status, 0) << pair.err;
    EXPECT_NE(pair.err.find("velmora-render: flat against phong: "), std::string::npos) << pair.err;
    EXPECT_NE(pair.err.find("shown 16 times as bright"), std::string::npos) << pair.err;

    const CliRun term = RunRender("--view specular --mode flat --output " + Path("s.png"), Path("err"));
    ASSERT_EQ(term.status, 0) << term.err;
    TextTable texts;
    ImageSurface expected;
    RecordPress(Mode::Flat, texts, {}, expected, LightingView::Specular);
    EXPECT_EQ(QImage(QString::fromStdString(Path("s.png"))).convertToFormat(QImage::Format_RGB32), expected.Image());
}

TEST_F(RenderCli, HelpNamesEveryBox) {
    const std::string out = Path("help");
    ASSERT_EQ(RunRender("--help >" + out, Path("err")).status, 0);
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
