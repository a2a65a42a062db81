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
        MessageCase{"no_threads", "--mode phong --threads 0", 2, "--threads \"0\": give a whole number from 1 to 64"},
        MessageCase{"threads_not_a_number", "--mode phong --threads four", 2, "--threads \"four\""}),
    CaseName{});

// The same picture from one thread and from several.
TEST_F(RenderCli, ThreadsDrawTheSamePicture) {
    for (const char* mode : {"wireframe", "flat", "phong"}) {
        const std::string dense = std::string("--mode ") + mode + " --set m=300 --set n=200";
        ASSERT_EQ(RunRender(dense + " --threads 1 --output " + Path("one.png"), Path("err")).status, 0) << mode;
        ASSERT_EQ(RunRender(dense + " --threads 3 --output " + Path("three.png"), Path("err")).status, 0) << mode;
        const QImage one(QString::fromStdString(Path("one.png")));
        ASSERT_FALSE(one.isNull());
        EXPECT_EQ(one, QImage(QString::fromStdString(Path("three.png")))) << mode;
    }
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
}

}  // namespace
}  // namespace velmora
