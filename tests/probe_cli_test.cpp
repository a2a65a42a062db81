// velmora-render --probe as a user runs it: the JSON object, its keys and
// numbers, and the ways it refuses.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "desktop/PictureImage.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "surface/ImageSurface.h"

namespace velmora {
namespace {

// The exit status, or -1 when the process did not exit normally, and everything it wrote to
// standard output and standard error.
struct ProbeRun {
    int status;
    std::string out;
    std::string err;
};

// Reads a whole file; a file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own temporary directory, removed along with the fixture. Run redirects the
// program's two streams into files there and reads them back.
class ProbeCli : public testing::Test {
protected:
    std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }

    ProbeRun Run(const std::string& arguments) const {
        // The arguments reach the shell unquoted, so any text in them with blanks or shell
        // characters would be split or interpreted.
        const std::string command =
            std::string(VELMORA_RENDER) + " " + arguments + " >" + Path("out") + " 2>" + Path("err");
        const int raw = std::system(command.c_str());
        // WEXITSTATUS only means something after a normal exit, hence the -1 otherwise.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(Path("out")), Slurp(Path("err"))};
    }

    QTemporaryDir dir_;
};

// A parse error or a document that is not an object is reported, but the function still returns,
// with an empty object, so the test carries on.
QJsonObject Parsed(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// The keys in the order the text gives them.
std::vector<std::string> KeysInOrder(const std::string& text, const QJsonObject& object) {
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const QString& key : object.keys()) {
        std::string quoted = "\"";
        quoted += key.toStdString();
        quoted += "\": ";
        // Each key is found by its first occurrence of the `"key": ` spelling. A key that does not
        // occur gets npos and sorts last.
        found.emplace_back(text.find(quoted), key.toStdString());
    }
    // The pairs sort by position first, which puts the keys in text order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> keys;
    for (const auto& [position, key] : found) {
        keys.push_back(key);
    }
    return keys;
}

using Keys = std::vector<std::string>;

// The top-level keys come in one fixed order in every mode. The keys of `last` follow the steps
// that mode's lighting takes.
TEST_F(ProbeCli, KeysPerMode) {
    const Keys top = {"mode", "pixel", "colour", "paints", "last"};
    const struct {
        const char* mode;
        Keys last;
    } cases[] = {
        {"wireframe", {"quad"}},
        {"flat",
         {"quad", "face_normal", "NL", "RV", "power", "ambient", "diffuse", "specular", "sum", "intensity"}},
        {"gouraud", {"quad", "corners", "interpolated", "intensity"}},
        {"phong",
         {"quad", "normal", "unit_normal", "light", "NL", "RV", "power", "ambient", "diffuse", "specular", "sum",
          "intensity"}},
    };
    for (const auto& c : cases) {
        // (300, 400) is painted in every mode: the pole.
        const ProbeRun run = Run(std::string("--mode ") + c.mode + " --probe 300,399");
        ASSERT_EQ(run.status, 0) << c.mode << ": " << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        const QJsonObject object = Parsed(run.out);
        EXPECT_EQ(KeysInOrder(run.out, object), top) << c.mode;
        EXPECT_EQ(object["mode"].toString().toStdString(), c.mode);
        EXPECT_EQ(object["pixel"].toArray(), (QJsonArray{300, 399}));
        ASSERT_TRUE(object["last"].isObject()) << c.mode << run.out;
        EXPECT_EQ(KeysInOrder(run.out, object["last"].toObject()), c.last) << c.mode;
        // The output ends with a newline.
        EXPECT_EQ(run.out.back(), '\n');
    }
}

// Repeats the same press in-process with a Probe attached and checks that each JSON number reads
// back to the very double the press computed.
TEST_F(ProbeCli, NumbersReadBackToTheSameDouble) {
    const ProbeRun run = Run("--mode phong --set kd=0,65 --probe 361,259");
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject last = Parsed(run.out)["last"].toObject();

    TextTable texts;
    texts.Set("kd", "0,65");
    ImageSurface surface;
    Probe probe({361, 259});
    PanelValues values;
    Press(Mode::Phong, texts, values, surface, &probe);
    // The probe keeps the last paint at its position as a variant; a Phong press gives a
    // PhongPaint.
    const PhongPaint& p = std::get<PhongPaint>(*probe.Result().last);
    // memcmp compares bytes, so 0.0 and -0.0 count as different, not equal as == would have them.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(same(last["NL"].toDouble(), p.steps.reflection.NL));
    EXPECT_TRUE(same(last["RV"].toDouble(), p.steps.reflection.base));
    EXPECT_TRUE(same(last["power"].toDouble(), p.steps.power));
    EXPECT_TRUE(same(last["normal"].toArray()[1].toDouble(), p.normal.y));
    EXPECT_TRUE(same(last["sum"].toArray()[2].toDouble(), p.steps.sum.blue));
    EXPECT_TRUE(same(last["intensity"].toArray()[0].toDouble(), p.steps.intensity.red));
    // Shortest: 0.1 is written as 0.1, not 0.10000000000000001.
    EXPECT_NE(run.out.find("\"ambient\": [0.1, 0.1, 0.1]"), std::string::npos) << run.out;
    // The colour in the JSON must be the one the image surface holds at that pixel at the end.
    const QColor colour = ImageOver(surface.View()).pixelColor(361, 259);
    EXPECT_EQ(Parsed(run.out)["colour"].toArray(), (QJsonArray{colour.red(), colour.green(), colour.blue()}));
}

TEST_F(ProbeCli, NotANumberAndInfinitiesAreStrings) {
    // A negative exponent makes pow(+0, h) infinite where R.V is clamped; a
    // negative specular coefficient turns that into minus infinity, which
    // the ambient floor lifts.
    const ProbeRun inf = Run("--mode phong --set h=-1 --set ks=-0,2 --probe 450,250");
    ASSERT_EQ(inf.status, 0) << inf.err;
    const QJsonObject last = Parsed(inf.out)["last"].toObject();
    EXPECT_EQ(last["power"].toString(), QStringLiteral("inf"));
    EXPECT_EQ(last["specular"].toArray()[0].toString(), QStringLiteral("-inf"));
    EXPECT_EQ(last["intensity"].toArray()[0].toDouble(), 0.1);

    // A light at the origin makes the light vector NaN. The press fails with status 1, but the
    // object still prints, with each NaN written as the string "nan".
    const ProbeRun nan = Run("--mode phong --set lx=0 --set ly=0 --set lz=0 --probe 344,394");
    EXPECT_EQ(nan.status, 1);
    const QJsonObject failed = Parsed(nan.out);
    EXPECT_EQ(failed["last"].toObject()["NL"].toString(), QStringLiteral("nan"));
    EXPECT_EQ(failed["last"].toObject()["light"].toArray()[0].toString(), QStringLiteral("nan"));
}

// A colour error still exits with status 1. The object gains an "error" key, the message also goes
// to standard error, and the picture is still written.
TEST_F(ProbeCli, ColourErrorStillPrintsTheObject) {
    const ProbeRun run = Run("--mode phong --set ka=-0,1 --probe 344,394 --output " + Path("p.png"));
    EXPECT_EQ(run.status, 1);
    const QJsonObject object = Parsed(run.out);
    EXPECT_EQ(KeysInOrder(run.out, object), (Keys{"mode", "pixel", "colour", "paints", "last", "error"}));
    EXPECT_EQ(object["error"].toString().toStdString(),
              "the lighting gives a colour out of range at pixel (344, 394): red intensity × 255 = -25.5, "
              "outside 0 to 255");
    // The failing position was never painted, so paints is 0 and the colour reads 255, 255, 255.
    // `last` holds the failing computation, whose red intensity is -0.1.
    EXPECT_EQ(object["paints"].toInt(), 0);
    EXPECT_EQ(object["colour"].toArray(), (QJsonArray{255, 255, 255}));
    EXPECT_EQ(object["last"].toObject()["intensity"].toArray()[0].toDouble(), -0.1);
    EXPECT_NE(run.err.find("colour out of range at pixel (344, 394)"), std::string::npos) << run.err;
    // 624 is the picture width the usage errors name.
    EXPECT_TRUE(QImage(QString::fromStdString(Path("p.png"))).width() == 624);

    // Elsewhere the failure is reported, and "last" is that position's own.
    const ProbeRun elsewhere = Run("--mode phong --set ka=-0,1 --probe 300,250");
    EXPECT_EQ(elsewhere.status, 1);
    const QJsonObject untouched = Parsed(elsewhere.out);
    EXPECT_TRUE(untouched["last"].isNull());
    EXPECT_TRUE(untouched["error"].isString());
}

// A refused text ends the run before any probe output, so standard output stays empty.
TEST_F(ProbeCli, RefusedTextPrintsNoObject) {
    const ProbeRun run = Run("--mode flat --set textBox13=abc --probe 300,250");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("diffuse colour blue: not a number: \"abc\""), std::string::npos) << run.err;
}

// The probed colour, the trace line for that pixel ("pixel R G B X Y") and the written PNG must
// all agree.
TEST_F(ProbeCli, WithATraceFileAndAPicture) {
    const ProbeRun run =
        Run("--mode gouraud --probe 403,289 --trace " + Path("t.trace") + " --output " + Path("g.png"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Parsed(run.out)["colour"].toArray(), (QJsonArray{39, 39, 215}));
    EXPECT_NE(Slurp(Path("t.trace")).find("pixel 39 39 215 403 289\n"), std::string::npos);
    const QImage written(QString::fromStdString(Path("g.png")));
    EXPECT_EQ(written.pixelColor(403, 289), QColor(39, 39, 215));
}

// Each bad --probe argument exits with status 2 and leaves standard output empty. The picture is
// 624 × 544, so X runs 0 to 623 and Y 0 to 543. Only an integer X,Y pair is accepted, and "--trace
// -" is refused because both would write to standard output.
TEST_F(ProbeCli, UsageErrors) {
    const struct {
        const char* arguments;
        const char* words;
    } cases[] = {
        {"--mode phong --probe 624,0", "(624, 0) lies outside the 624 x 544 picture"},
        {"--mode phong --probe 0,544", "(0, 544) lies outside"},
        {"--mode phong --probe -1,10", "(-1, 10) lies outside"},
        {"--mode phong --probe 10", "give the picture position as X,Y"},
        {"--mode phong --probe 1,2,3", "give the picture position as X,Y"},
        {"--mode phong --probe a,b", "give the picture position as X,Y"},
        {"--mode phong --probe 1.5,2", "give the picture position as X,Y"},
        {"--mode phong --probe 1,2 --trace -", "--probe and --trace - would both write to standard output"},
        {"--mode phong --probe", "--probe"},
    };
    for (const auto& c : cases) {
        const ProbeRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
        EXPECT_NE(run.err.find(c.words), std::string::npos) << c.arguments << " said: " << run.err;
    }
    // The corners of the picture are inside.
    EXPECT_EQ(Run("--mode phong --probe 0,0").status, 0);
    EXPECT_EQ(Run("--mode phong --probe 623,543").status, 0);
}

TEST_F(ProbeCli, StandardOutputThatTakesNothingIsAFailure) {
    // /dev/full fails every write and ">&-" closes standard output. Both must give status 3 and a
    // message on standard error.
    for (const char* redirect : {">/dev/full", ">&-"}) {
        const std::string command = std::string(VELMORA_RENDER) + " --mode flat --probe 300,250 " + redirect +
                                    " 2>" + Path("err");
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3) << redirect;  // a write failed
        EXPECT_NE(Slurp(Path("err")).find("cannot write the probe to standard output"), std::string::npos)
            << redirect;
    }
}

}  // namespace
}  // namespace velmora
