// End to end: the velmora-render executable as a user runs it, from a shell.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/PictureImage.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

// Result of one RunShell. status is the line's exit code, -1 when the shell did not exit normally,
// or the number read from rc; err is all of the line's standard error.
struct CliRun {
    int status;
    std::string err;
};

// Reads the whole file as bytes. A file that cannot be opened reads as empty, which is how
// RunShell tells that no rc was written.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text as one word of a shell command, whatever characters it holds.
std::string ShellWord(const std::string& text) {
    // Single quotes stop the shell from expanding anything, and each single quote inside becomes
    // '\'' (close, escaped quote, reopen). So it's gives 'it'\''s', and an empty text gives ''.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a shell command line in `dir`, with \"$R\" naming velmora-render; the
// line's standard error is captured. The status is the line's, or, when it
// writes one to the file "rc" (as a pipeline must), that one.
CliRun RunShell(const std::string& dir, const std::string& line) {
    // The newline before } ends the line's last command even without a semicolon. The 2> on the
    // group sends the standard error of every command in the line to err, overwriting the previous
    // run's.
    const std::string command = "cd " + ShellWord(dir) + " && R=" + ShellWord(VELMORA_RENDER) + " && { " + line +
                                "\n} 2>" + ShellWord(dir + "/err");
    // std::system returns a wait status, hence the decoding through WIFEXITED and WEXITSTATUS.
    const int raw = std::system(command.c_str());
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Nothing deletes rc, so once a line writes it, it overrides the status of every later run in
    // that directory. stoi ignores the newline that echo adds.
    const std::string rc = Contents(dir + "/rc");
    if (!rc.empty()) {
        status = std::stoi(rc);
    }
    return {status, Contents(dir + "/err")};
}

// The files of a directory with their contents, but for the captured
// standard error and status.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> files;
    // System and Hidden also list fifos, links to devices and dot files, so a leftover temporary
    // or special file makes two snapshots differ.
    for (const QString& name : QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (name != QStringLiteral("err") && name != QStringLiteral("rc")) {
            files[name.toStdString()] = Contents(dir + "/" + name.toStdString());
        }
    }
    return files;
}

// Every message must begin with the program's prefix and be exactly one newline-terminated line.
void ExpectOneLine(const CliRun& run) {
    EXPECT_EQ(run.err.rfind("velmora-render: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Each test gets a fresh temporary directory, removed along with the fixture. All runs of one test
// share it, so a later run may overwrite an earlier run's files.
class RenderCli : public testing::Test {
protected:
    CliRun Run(const std::string& line) { return RunShell(Dir(), line); }
    std::string Dir() const { return dir_.path().toStdString(); }
    std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(RenderCli, WritesThePictureAndTheTrace) {
    // The command line sets textBox1 while the expected press below sets r, so the test requires
    // both names to reach the same value.
    const CliRun run = Run("\"$R\" --mode flat --set textBox1=120 --output f.png --trace f.trace");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());

    TextTable texts;
    texts.Set("r", "120");
    ImageSurface expected;
    PanelValues values;
    // The expected picture is drawn in process. The PNG is converted to RGB32 so the two compare
    // pixel for pixel.
    Press(Mode::Flat, texts, values, expected);
    const QImage written(QString::fromStdString(Path("f.png")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), ImageOver(expected.View()));

    std::ifstream trace(Path("f.trace"));
    std::string line;
    ASSERT_TRUE(std::getline(trace, line));
    EXPECT_EQ(line, "clear 255 255 255");
    // Only lines starting with "fill " are counted, and there must be exactly 144 of them for
    // these settings.
    int fills = 0;
    while (std::getline(trace, line)) {
        fills += line.rfind("fill ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(fills, 144);
}

TEST_F(RenderCli, TheTraceOnStandardOutputIsTheTraceInAFile) {
    // "--trace -" writes the trace to standard output, here redirected to a file. && runs the
    // second render only if the first succeeded, and the size check below keeps the equality from
    // passing on two empty traces.
    ASSERT_EQ(Run("\"$R\" --mode gouraud --trace - >piped.trace && \"$R\" --mode gouraud --trace file.trace").status, 0);
    EXPECT_GT(Contents(Path("file.trace")).size(), 100000u);
    EXPECT_EQ(Contents(Path("piped.trace")), Contents(Path("file.trace")));
}

// In the table, status 2 marks a usage error, 1 a value or colour the press refused, and 0 a run
// that only warns. words is matched anywhere in err.
struct MessageCase {
    const char* name;
    const char* arguments;  // shell words
    int status;
    const char* words;      // expected in the message
    const char* unwritten;  // a file the run must not write; null for none
};

// RenderCli supplies the directory; WithParamInterface adds the parameter, since RenderCli already
// derives from testing::Test.
class RenderCliMessages : public RenderCli, public testing::WithParamInterface<MessageCase> {};

TEST_P(RenderCliMessages, ExitStatusAndOneLine) {
    const MessageCase& c = GetParam();
    // arguments are shell words, so their inner double quotes keep characters such as ; inside one
    // word.
    const CliRun run = Run(std::string("\"$R\" ") + c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
    ExpectOneLine(run);
    if (c.unwritten != nullptr) {
        // A usage error draws and writes nothing.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Path(c.unwritten))));
    }
}

// In series_value_refused, --vary splits its values at ';', so "h=10;1,5e" gives 10 and 1,5e. The
// second is refused with status 1, and the message names the value it came from.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCliMessages,
    testing::Values(
        MessageCase{"refused_text", "--mode gouraud --set textBox13=abc --trace t", 1,
                    "diffuse colour blue: not a number: \"abc\"", nullptr},
        MessageCase{"colour_error", "--mode phong --set lx=0 --set ly=0 --set lz=0 --output p.png", 1,
                    "the light (0, 0, 0) has no direction; the lighting gives a colour out of range at pixel (344, 394)", nullptr},
        MessageCase{"nothing_painted_inside_out", "--mode gouraud --set r=-150 --output g.png", 0,
                    "nothing painted: the sphere radius is negative, which turns the mesh inside out, and gouraud "
                    "draws no quad of it",
                    nullptr},
        MessageCase{"count_not_whole", "--mode wireframe --set m=12,5 --output w.png", 1,
                    "segments around: not a whole number: \"12,5\"", nullptr},
        MessageCase{"mode_without_value", "--mode", 2, "velmora-render:", nullptr},
        MessageCase{"unknown_mode", "--mode sepia --output s.png", 2, "unknown mode", "s.png"},
        MessageCase{"no_mode", "--set textBox1=1 --output s.png", 2, "--mode is required", "s.png"},
        MessageCase{"unknown_box", "--mode flat --set textBox99=1 --output s.png", 2, "textBox99", "s.png"},
        MessageCase{"unknown_option", "--mode flat --bogus", 2, "bogus", nullptr},
        MessageCase{"nothing_to_write", "--mode phong", 2,
                    "nothing to write: give --output FILE, --trace FILE, --probe X,Y, --save-setup FILE or several", nullptr},
        MessageCase{"no_suffix", "--mode phong --output picture", 2,
                    "--output \"picture\": the suffix names the picture's format", "picture"},
        MessageCase{"unknown_suffix", "--mode phong --output p.txt", 2, "(bmp, ", "p.txt"},
        MessageCase{"no_threads", "--mode phong --threads 0 --output p.png", 2,
                    "--threads \"0\": give a whole number from 1 to 64", "p.png"},
        MessageCase{"threads_not_a_number", "--mode phong --threads four --output p.png", 2, "--threads \"four\"",
                    "p.png"},
        MessageCase{"unknown_view", "--view sepia --output v.png", 2, "unknown view \"sepia\"", "v.png"},
        MessageCase{"term_view_of_the_wireframe", "--view ambient --mode wireframe --output v.png", 2,
                    "use --mode flat, gouraud or phong", "v.png"},
        MessageCase{"clipping_without_mode", "--view clipping --output v.png", 2, "--mode is required", "v.png"},
        MessageCase{"gain_without_difference", "--view grid --gain 4 --output v.png", 2,
                    "--diff, --diff-model and --gain go with --view diff", "v.png"},
        MessageCase{"gain_not_offered", "--view diff --gain 3 --output v.png", 2, "--gain \"3\": use 1, 4, 16, 64",
                    "v.png"},
        MessageCase{"one_mode_to_compare", "--diff gouraud --output v.png", 2, "give two modes as A,B", "v.png"},
        MessageCase{"unknown_mode_to_compare", "--diff gouraud,sepia --output v.png", 2, "give two modes as A,B",
                    "v.png"},
        MessageCase{"unknown_reflection", "--mode phong --reflection blinn --output m.png", 2,
                    "--reflection \"blinn\": use phong or blinn-phong", "m.png"},
        MessageCase{"unknown_specular_side", "--mode phong --specular never --output m.png", 2,
                    "--specular \"never\": use always or lit-side", "m.png"},
        MessageCase{"second_model_unknown", "--view diff --diff-model phong,sometimes --output v.png", 2,
                    "--diff-model \"phong,sometimes\": give a reflection model (phong or blinn-phong)", "v.png"},
        MessageCase{"second_model_without_difference", "--mode phong --diff-model blinn-phong --output v.png", 2,
                    "--diff, --diff-model and --gain go with --view diff", "v.png"},
        MessageCase{"series_without_vary", "--mode phong --view series --output v.png", 2,
                    "--view series needs --vary NAME=V1,V2,...", "v.png"},
        MessageCase{"vary_without_series", "--mode phong --vary h=3,10 --output v.png", 2,
                    "--vary goes with --view series", "v.png"},
        MessageCase{"series_of_one", "--mode phong --view series --vary h=3 --output v.png", 2,
                    "--vary \"h=3\": give from 2 to 8 values", "v.png"},
        MessageCase{"series_of_nine", "--mode phong --view series --vary h=1,2,3,4,5,6,7,8,9 --output v.png", 2,
                    "--vary \"h=1,2,3,4,5,6,7,8,9\": give from 2 to 8 values", "v.png"},
        MessageCase{"series_of_no_box", "--mode phong --view series --vary shine=1,2 --output v.png", 2,
                    "no box or model choice is called \"shine\"; use r, m, n,", "v.png"},
        MessageCase{"series_of_no_model", "--mode phong --view series --vary reflection=phong,blinn --output v.png", 2,
                    "\"blinn\" is no reflection model; use phong or blinn-phong", "v.png"},
        MessageCase{"series_without_mode", "--view series --vary h=3,10 --output v.png", 2, "--mode is required",
                    "v.png"},
        MessageCase{"series_value_refused", "--mode phong --view series --vary \"h=10;1,5e\" --output v.png", 1,
                    "h = 1,5e: specular exponent: not a number: \"1,5e\"", nullptr},
        MessageCase{"unknown_overlay", "--mode phong --overlay mesh,sparkles --output v.png", 2,
                    "--overlay \"sparkles\"", "v.png"},
        // Standard output takes one thing.
        MessageCase{"setup_and_probe_on_standard_output", "--mode phong --probe 1,2 --save-setup - --output o.png", 2,
                    "--probe and --save-setup - would both write to standard output", "o.png"},
        MessageCase{"setup_and_trace_on_standard_output", "--mode flat --trace - --save-setup - --output o.png", 2,
                    "--trace - and --save-setup - would both write to standard output", "o.png"},
        MessageCase{"picture_and_trace_on_standard_output", "--mode flat --trace - --output -", 2,
                    "--trace - and --output - would both write to standard output", nullptr},
        MessageCase{"probe_of_the_grid", "--view grid --probe 300,250", 2, "the grid shows four", nullptr},
        MessageCase{"clipping_refused_once", "--view clipping --mode phong --set h=abc --output v.png", 1,
                    "specular exponent: not a number: \"abc\"", nullptr}),
    CaseName{});

// presses must list the series' values one for one and in order, since the series picture is cut
// into that many 624-pixel columns.
struct SeriesRun {
    const char* name;
    const char* series;                // the words after "$R"
    std::vector<const char*> presses;  // each picture's plain press, left to right
    const char* view;                  // the words the PNG carries
};

class RenderCliSeries : public RenderCli, public testing::WithParamInterface<SeriesRun> {};

// Where two pictures of one size differ, as a rectangle; empty when nowhere.
QRect Differing(const QImage& a, const QImage& b) {
    // QRect |= unites the running box with each differing pixel, and uniting an empty QRect with
    // the first difference gives that pixel's box. The loop reads b at a's coordinates, so both
    // images must be the same size.
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    return where;
}

TEST_P(RenderCliSeries, EachPictureIsItsValuesPressLabelledWithTheValue) {
    const SeriesRun& c = GetParam();
    const CliRun run = Run(std::string("\"$R\" ") + c.series + " --trace s.trace --output s.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // Converting to RGB32 makes pixels compare by colour, whatever format the file decoded to.
    const QImage series = QImage(QString::fromStdString(Path("s.png"))).convertToFormat(QImage::Format_RGB32);
    // Each value gets a 624 x 544 picture placed side by side, so three values make 1872 x 544.
    // The size is asserted before any slice is copied.
    ASSERT_EQ(series.size(), QSize(624 * static_cast<int>(c.presses.size()), 544));
    EXPECT_EQ(series.text(QStringLiteral("velmora:view")), QString::fromUtf8(c.view));
    std::string traces;
    for (std::size_t k = 0; k < c.presses.size(); ++k) {
        // p.png and p.trace are overwritten on each turn, so the trace is appended before the next
        // run.
        const CliRun plain = Run(std::string("\"$R\" ") + c.presses[k] + " --trace p.trace --output p.png");
        ASSERT_EQ(plain.status, 0) << plain.err;
        traces += Contents(Path("p.trace"));
        const QImage press = QImage(QString::fromStdString(Path("p.png"))).convertToFormat(QImage::Format_RGB32);
        // The same pixels but for the value's label, a small box in the top-left corner.
        const QRect label = Differing(series.copy(624 * static_cast<int>(k), 0, 624, 544), press);
        EXPECT_FALSE(label.isEmpty()) << c.presses[k] << ": no label";
        // The differing pixels must lie inside the 300 x 32 box at (8, 8); a difference anywhere
        // else means the slice is not that value's plain press.
        EXPECT_TRUE(QRect(8, 8, 300, 32).contains(label)) << c.presses[k] << ": differs in " << label.x() << ","
                                                          << label.y() << " " << label.width() << "x" << label.height();
    }
    // Every drawing call of every press, in the order of the values.
    EXPECT_EQ(Contents(Path("s.trace")), traces);
}

// In the decimal-comma case, ';' separates the values because the first holds a comma, and --vary
// overrides the earlier --set ks=0,9. In the last case, "always" matches the plain press given no
// --specular at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCliSeries,
    testing::Values(
        SeriesRun{"exponent", "--mode phong --view series --vary h=3,30,100",
                  {"--mode phong --set h=3", "--mode phong --set h=30", "--mode phong --set h=100"},
                  "series h=3,30,100 of phong"},
        SeriesRun{"decimal_comma_over_the_setting", "--mode gouraud --set ks=0,9 --view series --vary \"ks=0,2;0.6\"",
                  {"--mode gouraud --set ks=0,2", "--mode gouraud --set ks=0.6"},
                  "series ks=0,2;0.6 of gouraud"},
        SeriesRun{"model", "--mode phong --set h=40 --view series --vary reflection=phong,blinn-phong",
                  {"--mode phong --set h=40", "--mode phong --set h=40 --reflection blinn-phong"},
                  "series reflection=phong,blinn-phong of phong"},
        SeriesRun{"specular_under_blinn_phong",
                  "--mode flat --reflection blinn-phong --view series --vary specular=lit-side,always",
                  {"--mode flat --reflection blinn-phong --specular lit-side", "--mode flat --reflection blinn-phong"},
                  "series specular=lit-side,always of flat"}),
    CaseName{});

// A probe of a series reads the picture under the point, in the series'
// own pixels, and says which value it read.
TEST_F(RenderCli, ProbeOfASeriesReadsThePictureUnderThePoint) {
    // The second position lies in the right-hand picture: 985 - 624 = 361. So it must read pixel
    // (361, 259) of the h=30 press, while the JSON reports the series' own coordinates.
    const struct {
        const char* position;  // in the series picture, two pictures wide
        const char* pixel;     // as the JSON gives it
        const char* plain;     // the same pixel of its value's own press
        const char* view;
    } cases[] = {
        {"361,259", "[361, 259]", "--set h=3 --probe 361,259", "h = 3 in series h=3,30 of phong"},
        {"985,259", "[985, 259]", "--set h=30 --probe 361,259", "h = 30 in series h=3,30 of phong"},
    };
    for (const auto& c : cases) {
        const CliRun series =
            Run(std::string("\"$R\" --mode phong --view series --vary h=3,30 --probe ") + c.position + " >s.json");
        ASSERT_EQ(series.status, 0) << c.position << ": " << series.err;
        const CliRun plain = Run(std::string("\"$R\" --mode phong ") + c.plain + " >p.json");
        ASSERT_EQ(plain.status, 0) << plain.err;
        const std::string json = Contents(Path("s.json"));
        const std::string own = Contents(Path("p.json"));
        EXPECT_NE(json.find(std::string("\"view\": \"") + c.view + "\""), std::string::npos) << json;
        EXPECT_NE(json.find(std::string("\"pixel\": ") + c.pixel), std::string::npos) << json;
        // From the colour on, what its own press says there.
        EXPECT_EQ(json.substr(json.find("\"colour\"")), own.substr(own.find("\"colour\""))) << c.position;
    }
    // The series is 2 x 624 = 1248 wide, so x = 1248 is the first column past the right edge, and
    // a probe there is a usage error.
    const CliRun outside = Run("\"$R\" --mode phong --view series --vary h=3,30 --probe 1248,259");
    EXPECT_EQ(outside.status, 2);
    EXPECT_NE(outside.err.find("(1248, 259) lies outside the 1248 x 544 picture"), std::string::npos) << outside.err;
}

TEST_F(RenderCli, ViewsAreWrittenWithTheirPresses) {
    const CliRun grid = Run("\"$R\" --view grid --overlay mesh,light --trace g.trace --output g.png");
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_TRUE(grid.err.empty()) << grid.err;
    const QImage written(QString::fromStdString(Path("g.png")));
    // The grid lays out four 624 x 544 presses, two by two.
    EXPECT_EQ(written.size(), QSize(1248, 1088));
    // The picture names its view beside its setup; a press's own picture names none.
    EXPECT_EQ(written.text(QStringLiteral("velmora:view")), QStringLiteral("grid; overlays mesh,light"));
    EXPECT_FALSE(written.text(QStringLiteral("velmora:setup")).isEmpty());
    ASSERT_EQ(Run("\"$R\" --mode phong --output p.png").status, 0);
    EXPECT_TRUE(QImage(QString::fromStdString(Path("p.png"))).text(QStringLiteral("velmora:view")).isEmpty());
    // The trace holds the four presses, each beginning with its clear.
    const std::string trace = Contents(Path("g.trace"));
    std::size_t clears = 0;
    // The first search is not anchored and finds the clear that opens the trace. Later searches
    // need a newline before "clear ", so the word inside a line is not counted.
    for (std::size_t at = trace.find("clear "); at != std::string::npos; at = trace.find("\nclear ", at + 1)) {
        ++clears;
    }
    EXPECT_EQ(clears, 4u);
    // Each failed press of the grid is named by its mode; the wireframe reads no h.
    const CliRun refused = Run("\"$R\" --view grid --set h=abc --output g.png");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "velmora-render: flat: specular exponent: not a number: \"abc\"\n"
              "velmora-render: gouraud: specular exponent: not a number: \"abc\"\n"
              "velmora-render: phong: specular exponent: not a number: \"abc\"\n");

    // The difference's counts alone are worth asking for.
    const CliRun same = Run("\"$R\" --view diff --diff phong,phong --gain 64");
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err, "velmora-render: phong against phong: 0 pixels differ, the largest by 0 of 255; 0 pixels painted "
                        "by one mode only; shown 64 times as bright\n");
    // --diff alone, with no --view diff and no --gain, is accepted, and the message shows a gain
    // of 16.
    const CliRun pair = Run("\"$R\" --diff flat,phong --output d.png");
    ASSERT_EQ(pair.status, 0) << pair.err;
    EXPECT_NE(pair.err.find("velmora-render: flat against phong: "), std::string::npos) << pair.err;
    EXPECT_NE(pair.err.find("shown 16 times as bright"), std::string::npos) << pair.err;

    // The probe reads the view's press and says which view it read.
    const CliRun probed = Run("\"$R\" --view ambient --mode phong --probe 361,259 >probe.json");
    ASSERT_EQ(probed.status, 0) << probed.err;
    const std::string json = Contents(Path("probe.json"));
    EXPECT_NE(json.find("\"view\": \"ambient of phong\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"colour\": [25, 25, 25]"), std::string::npos) << json;

    const CliRun term = Run("\"$R\" --view specular --mode flat --output s.png");
    ASSERT_EQ(term.status, 0) << term.err;
    ImageSurface expected;
    // The flat press is drawn in process showing only the specular term, and the written picture
    // must equal it pixel for pixel.
    RecordPress(Mode::Flat, TextTable(), {}, expected, nullptr, nullptr, LightingView::Specular);
    EXPECT_EQ(QImage(QString::fromStdString(Path("s.png"))).convertToFormat(QImage::Format_RGB32), ImageOver(expected.View()));
}

// Text from the command line, echoed in a message, cannot steer the
// terminal or break the line.
struct QuotingCase {
    const char* name;
    const char* arguments;  // shell words
    const char* words;      // expected in the message
};

class RenderCliQuoting : public RenderCli, public testing::WithParamInterface<QuotingCase> {};

TEST_P(RenderCliQuoting, MessagesQuoteTextsSafely) {
    const QuotingCase& c = GetParam();
    // $(printf ...) makes the shell hand raw control bytes to the program. --trace - gives the run
    // something to write, so the refusal can only come from the text.
    const CliRun run = Run(std::string("\"$R\" ") + c.arguments + " --trace - >/dev/null");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
    ExpectOneLine(run);
    EXPECT_EQ(run.err.find('\033'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    // The message stays under 200 bytes only if long texts are cut, as in the long_text case with
    // its 100000 characters.
    EXPECT_LT(run.err.size(), 200u) << run.err;
}

// long_text is a well-formed number that is too large, hence "out of range" rather than "not a
// number". It shows 32 digits, kEllipsis and the count, as QuoteText does.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCliQuoting,
    testing::Values(
        QuotingCase{"escape_sequence", "--mode flat --set \"r=$(printf '\\033[2J\\033[H')\"",
                    "sphere radius: not a number: \"\\x1b[2J\\x1b[H\""},
        QuotingCase{"newline", "--mode flat --set \"kd=$(printf '1\\n2')\"", "diffuse coefficient: not a number: \"1\\n2\""},
        QuotingCase{"right_to_left_override", "--mode flat --set \"h=$(printf '\\342\\200\\256')3\"",
                    "specular exponent: not a number: \"\\u202e3\""},
        QuotingCase{"long_text", "--mode flat --set \"r=$(head -c 100000 /dev/zero | tr '\\0' 1)\"",
                    "sphere radius: out of range: \"11111111111111111111111111111111\xe2\x80\xa6\" (100000 characters)"},
        QuotingCase{"mode", "--mode \"$(printf 'flat\\033[2J')\"", "unknown mode \"flat\\x1b[2J\""},
        QuotingCase{"option", "\"--$(printf '\\033[31m')\"", "unknown option \"\\x1b[31m\""},
        QuotingCase{"assignment", "--mode flat --set \"$(printf 'r\\nx')\"", "--set \"r\\nx\""},
        QuotingCase{"argument", "--mode flat \"$(printf '\\r')\"", "unexpected argument \"\\r\""}),
    CaseName{});

// The same picture from one thread and from several.
// --scale N: the 1x picture with each pixel repeated as an N x N square.
TEST_F(RenderCli, ScaleRepeatsEveryPixel) {
    ASSERT_EQ(Run("\"$R\" --mode phong --output one.png").status, 0);
    const CliRun three = Run("\"$R\" --mode phong --scale 3 --output three.png");
    ASSERT_EQ(three.status, 0) << three.err;
    const QImage one = QImage(QString::fromStdString(Path("one.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage larger = QImage(QString::fromStdString(Path("three.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(larger.size(), one.size() * 3);
    for (int y = 0; y < larger.height(); ++y) {
        for (int x = 0; x < larger.width(); ++x) {
            // Integer division maps each 3 x 3 block of the larger picture back to one pixel of
            // the 1x picture.
            ASSERT_EQ(larger.pixel(x, y), one.pixel(x / 3, y / 3)) << x << "," << y;
        }
    }
    // Zero, 9, a fraction and a word are each refused as usage errors; the next test runs a scale
    // of 8.
    for (const char* refused : {"0", "9", "2.5", "two"}) {
        const CliRun run = Run(std::string("\"$R\" --mode phong --scale ") + refused + " --output s.png");
        EXPECT_EQ(run.status, 2) << refused;
        EXPECT_NE(run.err.find("--scale"), std::string::npos) << run.err;
    }
}

// A scaled view is written a row at a time as PNG: the largest, a series of
// eight at eight times, within the memory bound of a press (the address
// space, so the bound holds whatever the machine). Another format makes the
// picture whole, and is refused over its bound before it is made.
TEST_F(RenderCli, ScaledViewsStayWithinTheMemoryBound) {
    // Eight values at scale 8 make a picture 8 x 624 x 8 = 39936 wide and 544 x 8 = 4352 high.
    const std::string series = "\"$R\" --mode phong --threads 1 --view series --vary h=1,2,3,4,5,6,7,8 --scale 8";
#ifdef VELMORA_SANITIZED
    // AddressSanitizer cannot run under an address-space limit: the bound is
    // checked in the release build; here the picture is only written.
    const std::string bound;
#else
    // ulimit -v counts kilobytes, so 524288 is 512 MiB. That is less than the 39936 x 4352 x 4
    // bytes, about 663 MiB, that the whole picture at four bytes a pixel would need.
    const std::string bound = "ulimit -v 524288 && ";
#endif
    const CliRun png = Run(bound + series + " --output s.png");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(QImageReader(QString::fromStdString(Path("s.png"))).size(), QSize(8 * 624 * 8, 544 * 8));
    // The BMP run has no limit. Its 173,801,472 pixels exceed the 50 million, so it must fail with
    // status 3 and leave no file.
    const CliRun bmp = Run(series + " --output s.bmp");
    EXPECT_EQ(bmp.status, 3);
    EXPECT_NE(bmp.err.find("cannot write the picture to \"s.bmp\": it would be 39936 \u00d7 4352 pixels, more than "
                           "the 50 million a BMP picture is written with"),
              std::string::npos)
        << bmp.err;
    ExpectOneLine(bmp);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("s.bmp"))));
    // Within the bound, every pixel repeated as in a PNG.
    const std::string small = "\"$R\" --mode gouraud --view series --vary h=3,30 --scale 2";
    // The small series is written at scale 2 as PNG and as BMP, and both are checked against the
    // unscaled picture below.
    ASSERT_EQ(Run(small + " --output small.png").status, 0);
    ASSERT_EQ(Run(small + " --output small.bmp").status, 0);
    ASSERT_EQ(Run("\"$R\" --mode gouraud --view series --vary h=3,30 --output one.png").status, 0);
    const QImage one = QImage(QString::fromStdString(Path("one.png"))).convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"small.png", "small.bmp"}) {
        const QImage larger = QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(larger.size(), one.size() * 2) << name;
        for (int y = 0; y < larger.height(); ++y) {
            for (int x = 0; x < larger.width(); ++x) {
                ASSERT_EQ(larger.pixel(x, y), one.pixel(x / 2, y / 2)) << name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(RenderCli, TheModelIsDrawnAndTravelsWithThePicture) {
    // Reads the named file of the test's directory afresh on each call.
    const auto picture = [this](const char* name) { return QImage(QString::fromStdString(Path(name))); };
    ASSERT_EQ(Run("\"$R\" --mode gouraud --output plain.png").status, 0);
    // The model options must change the picture, or the later comparisons would pass trivially.
    const CliRun lit = Run("\"$R\" --mode gouraud --reflection blinn-phong --specular lit-side --output model.png");
    ASSERT_EQ(lit.status, 0) << lit.err;
    EXPECT_NE(picture("model.png"), picture("plain.png"));
    // The picture's setup names the model, and options override it.
    ASSERT_EQ(Run("\"$R\" --setup model.png --output again.png").status, 0);
    EXPECT_EQ(picture("again.png"), picture("model.png"));
    ASSERT_EQ(Run("\"$R\" --setup model.png --reflection phong --specular always --output back.png").status, 0);
    EXPECT_EQ(picture("back.png"), picture("plain.png"));
}

TEST_F(RenderCli, TheDifferenceSetsAModeAgainstItselfUnderAnotherModel) {
    // Both sides use phong, so any difference comes only from the second side's model. The view
    // text records the default gain of 16.
    const CliRun models = Run("\"$R\" --view diff --diff phong,phong --diff-model blinn-phong --output d.png");
    ASSERT_EQ(models.status, 0) << models.err;
    EXPECT_NE(models.err.find("phong under Phong against phong under Blinn-Phong: "), std::string::npos) << models.err;
    EXPECT_EQ(models.err.find(": 0 pixels differ"), std::string::npos) << models.err;
    EXPECT_EQ(QImage(QString::fromStdString(Path("d.png"))).text(QStringLiteral("velmora:view")),
              QStringLiteral("diff phong,phong under blinn-phong gain 16"));
    // Under the same model on both sides nothing differs.
    const CliRun same =
        Run("\"$R\" --view diff --diff phong,phong --reflection blinn-phong --diff-model blinn-phong --output s.png");
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.err.find(": 0 pixels differ"), std::string::npos) << same.err;
}

TEST_F(RenderCli, ThreadsDrawTheSamePicture) {
    for (const char* mode : {"wireframe", "flat", "phong"}) {
        // Both runs use the same dense settings, so only the thread count differs; the two files
        // are compared as whole images.
        const std::string dense = std::string("\"$R\" --mode ") + mode + " --set m=300 --set n=200";
        ASSERT_EQ(Run(dense + " --threads 1 --output one.png").status, 0) << mode;
        ASSERT_EQ(Run(dense + " --threads 3 --output three.png").status, 0) << mode;
        const QImage one(QString::fromStdString(Path("one.png")));
        ASSERT_FALSE(one.isNull());
        EXPECT_EQ(one, QImage(QString::fromStdString(Path("three.png")))) << mode;
    }
}

TEST_F(RenderCli, HelpNamesEveryBox) {
    ASSERT_EQ(Run("\"$R\" --help >help").status, 0);
    const std::string help = Contents(Path("help"));
    EXPECT_EQ(help.rfind("Usage: velmora-render [options]\n", 0), 0u) << help.substr(0, 80);
    // Each box's name, followed by a space, must appear somewhere in the help.
    for (const ParameterBox& box : kParameterBoxes) {
        EXPECT_NE(help.find(std::string(box.box) + " "), std::string::npos) << box.box;
    }
    EXPECT_NE(help.find("--trace"), std::string::npos);
    for (const char* word : {"--view", "--diff", "--gain", "--overlay", "clipping", "brightest"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// The picture is written in the format the file's suffix names.
struct FormatCase {
    const char* name;
    const char* file;
    const char* format;     // as Qt reads it back
    std::string signature;  // the file's first bytes
};

class RenderCliFormats : public RenderCli, public testing::WithParamInterface<FormatCase> {};

TEST_P(RenderCliFormats, TheSuffixPicksTheFormat) {
    const FormatCase& c = GetParam();
    const CliRun run = Run(std::string("\"$R\" --mode flat --output ") + c.file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Contents(Path(c.file)).rfind(c.signature, 0), 0u);
    QImageReader reader(QString::fromStdString(Path(c.file)));
    // The reader goes by the file's bytes, so the format it names does not come from the suffix,
    // which matters for p.PNG.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format().toStdString(), c.format);
}

INSTANTIATE_TEST_SUITE_P(Suffixes, RenderCliFormats,
                         testing::Values(FormatCase{"png", "p.png", "png", "\x89PNG"},
                                         FormatCase{"png_upper_case", "p.PNG", "png", "\x89PNG"},
                                         FormatCase{"jpg", "p.jpg", "jpeg", "\xff\xd8\xff"},
                                         FormatCase{"jpeg", "p.jpeg", "jpeg", "\xff\xd8\xff"},
                                         FormatCase{"bmp", "p.bmp", "bmp", "BM"},
                                         FormatCase{"ppm", "p.ppm", "ppm", "P6"}),
                         CaseName{});

TEST_F(RenderCli, AFileNameThatIsNotUtf8IsRefused) {
    // printf's \377 is the byte 0xff, which the message must show as \xff.
    const CliRun run = Run("\"$R\" --mode flat --output \"$(printf 'p\\377.png')\"");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"p\\xff.png\" is not valid UTF-8"), std::string::npos) << run.err;
    ExpectOneLine(run);
    // No file at all may appear, not even under a converted name.
    EXPECT_EQ(Files(Dir()).size(), 0u) << "a file was written under another name";
}

// A press holds no grids: its memory does not grow with the mesh. Under a
// limit that leaves little room beyond start-up, the densest press still
// draws, on fewer threads when the system refuses their stacks (8 MB each)
// or the layers, and draws the picture one thread draws.
TEST_F(RenderCli, ShortOfMemoryTheDensestPressStillDraws) {
#ifdef VELMORA_SANITIZED
    GTEST_SKIP() << "AddressSanitizer cannot run under a small address-space limit";
#else
    const std::string dense = "\"$R\" --mode flat --set m=1500 --set n=1500";
    ASSERT_EQ(Run(dense + " --threads 1 --output alone.png").status, 0);
    // 64 threads would reserve far more than 120 MB of stacks: most cannot start.
    const CliRun run = Run("ulimit -v 120000 && " + dense + " --threads 64 --output short.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const QImage alone(QString::fromStdString(Path("alone.png")));
    ASSERT_FALSE(alone.isNull());
    // The picture must match the one-thread picture exactly, however many threads did start.
    EXPECT_EQ(QImage(QString::fromStdString(Path("short.png"))), alone);
#endif
}

// A write that fails is reported with the system's reason, exits 3, and
// leaves every file in the directory as it was: no partial file, no
// temporary one, the old picture or trace untouched.
struct WriteFailure {
    const char* name;
    std::string line;   // in a directory holding old.png and old.trace
    const char* words;  // in the message, besides "velmora-render: cannot write"
};

// Makes gtest print a failing case's shell line instead of the struct's raw bytes.
void PrintTo(const WriteFailure& row, std::ostream* out) { *out << row.line; }

class FailedWrite : public testing::TestWithParam<WriteFailure> {};

// Uses a fresh directory of its own, not RenderCli's. old.png and old.trace are made first so
// every failing line has files it could damage.
TEST_P(FailedWrite, IsReportedAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString();
    ASSERT_EQ(RunShell(path, "\"$R\" --mode wireframe --output old.png --trace old.trace").status, 0);
    const auto before = Files(path);
    const CliRun run = RunShell(path, GetParam().line);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("velmora-render: cannot write"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().words), std::string::npos) << run.err;
    ExpectOneLine(run);
    // The whole directory, names and contents, must match the snapshot, which catches partial,
    // temporary and replaced files alike.
    EXPECT_EQ(Files(path), before);
}

// Lines that end in a pipeline or use timeout write the render's own $? to rc, which RunShell
// takes as the status. rm then removes the link or fifo so the snapshot matches. timeout -s KILL
// 20 ends a run that blocks while opening a fifo, with a status other than 3. Both pipe cases,
// with SIGPIPE at its default and ignored, expect status 3 and the same message.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedWrite,
    testing::Values(
        // A device or a named pipe is no file: refused before anything is drawn.
        WriteFailure{"picture_on_a_device",
                     "ln -s /dev/full full.png && { \"$R\" --mode flat --output full.png; echo $? >rc; rm full.png; }",
                     "the picture to \"full.png\": it is a device, not a file; write a file, or - for standard output"},
        WriteFailure{"trace_on_a_device", "\"$R\" --mode flat --trace /dev/null",
                     "the trace to \"/dev/null\": it is a device, not a file"},
        // No program reads it: opening it to write would wait for ever.
        WriteFailure{"picture_to_a_pipe_nobody_reads",
                     "mkfifo p.png && { timeout -s KILL 20 \"$R\" --mode flat --output p.png; echo $? >rc; rm p.png; }",
                     "the picture to \"p.png\": it is a named pipe, not a file"},
        WriteFailure{"setup_to_a_pipe_nobody_reads",
                     "mkfifo p && { timeout -s KILL 20 \"$R\" --mode flat --save-setup p --output new.png; echo $? >rc; "
                     "rm p; }",
                     "the setup to \"p\": it is a named pipe, not a file"},
        WriteFailure{"trace_to_a_pipe_nobody_reads",
                     "mkfifo t && { timeout -s KILL 20 \"$R\" --mode flat --trace t --output new.png; echo $? >rc; rm t; }",
                     "the trace to \"t\": it is a named pipe, not a file"},
        WriteFailure{"trace_on_standard_output_full", "\"$R\" --mode flat --trace - >/dev/full",
                     "the trace to standard output: No space left on device"},
        WriteFailure{"standard_output_closed", "\"$R\" --mode flat --trace - >&-",
                     "the trace to standard output: it is closed"},
        WriteFailure{"pipe_closed", "{ \"$R\" --mode phong --trace -; echo $? >rc; } | head -n 1 >/dev/null",
                     "the trace to standard output: Broken pipe"},
        WriteFailure{"pipe_closed_signal_ignored",
                     "trap '' PIPE; { \"$R\" --mode phong --trace -; echo $? >rc; } | head -n 1 >/dev/null",
                     "the trace to standard output: Broken pipe"},
        WriteFailure{"picture_over_the_size_limit", "ulimit -f 8 && \"$R\" --mode phong --output old.png",
                     "the picture to \"old.png\": File too large"},
        WriteFailure{"trace_over_the_size_limit", "ulimit -f 8 && \"$R\" --mode phong --trace old.trace",
                     "the trace to \"old.trace\": File too large"},
        // Under 16 KiB: held in Qt's buffer until the very last write.
        WriteFailure{"small_picture_over_the_size_limit", "ulimit -f 8 && \"$R\" --mode flat --output old.png",
                     "the picture to \"old.png\": File too large"},
        WriteFailure{"small_trace_over_the_size_limit",
                     "ulimit -f 8 && \"$R\" --mode wireframe --set m=12 --trace old.trace",
                     "the trace to \"old.trace\": File too large"},
        WriteFailure{"picture_in_a_missing_folder", "\"$R\" --mode flat --output missing/p.png",
                     "the picture to \"missing/p.png\": No such file or directory"},
        WriteFailure{"help_on_a_full_device", "\"$R\" --help >/dev/full",
                     "the help to standard output: No space left on device"}),
    CaseName{});

// A nearly full disk: a small file system of its own, which only root may
// mount.
class FullDisk : public testing::Test {
protected:
    // mounted_ is set only after the mount succeeds, so TearDown unmounts only what this SetUp
    // mounted.
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "mounting a small file system needs root";
        }
        disk_ = dir_.path().toStdString() + "/disk";
        if (RunShell(dir_.path().toStdString(), "mkdir disk && mount -t tmpfs -o size=64k tmpfs disk").status != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        mounted_ = true;
    }
    // TearDown runs before the destructor removes dir_, so the tmpfs is unmounted before its mount
    // point is deleted.
    void TearDown() override {
        if (mounted_) {
            RunShell(dir_.path().toStdString(), "umount disk");
        }
    }
    QTemporaryDir dir_;
    std::string disk_;
    bool mounted_ = false;
};

TEST_F(FullDisk, ReplacingAPictureOrATraceKeepsTheOldOne) {
    // The old files fit, then a filler takes all the room that is left.
    // Standard error is kept outside the full disk.
    const std::string top = dir_.path().toStdString();
    ASSERT_EQ(RunShell(top, "cd disk && \"$R\" --mode wireframe --output old.png --trace old.trace").status, 0);
    // head's status is ignored: 100000 bytes overflow the 64k tmpfs, so it stops when the disk is
    // full. The assertion below checks that it took a real share of the room.
    RunShell(top, "head -c 100000 /dev/zero >disk/filler");
    const auto before = Files(disk_);
    ASSERT_GT(before.at("filler").size(), 10000u);

    for (const char* mode : {"phong", "flat"}) {  // 22 KB, and 6 KB held in Qt's buffer to the end
        // The failing renders' standard error goes to top/err, outside the full disk.
        const CliRun run = RunShell(top, std::string("cd disk && \"$R\" --output old.png --mode ") + mode);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find("the picture to \"old.png\": No space left on device"), std::string::npos) << run.err;
        ExpectOneLine(run);
    }
    const CliRun run = RunShell(top, "cd disk && \"$R\" --mode phong --trace old.trace");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("the trace to \"old.trace\": No space left on device"), std::string::npos) << run.err;
    ExpectOneLine(run);
    // The disk must still hold the old picture, the old trace and the filler, unchanged, with
    // nothing added.
    EXPECT_EQ(Files(disk_), before);
}

}  // namespace
}  // namespace velmora
