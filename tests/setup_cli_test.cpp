// velmora-render with setups: --setup, --save-setup, and pictures that
// carry the setup they were drawn from.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <functional>
#include <optional>

#include "desktop/PictureImage.h"
#include "desktop/PictureFile.h"
#include "desktop/PngWriter.h"
#include "desktop/SetupFile.h"
#include "desktop/Version.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "tests/CaseName.h"
#include "tests/Fifo.h"

namespace velmora {
namespace {

// Result of one velmora-render run. status is the exit code, or -1 when the process crashed or was
// killed after its wait ran out, so such a run never matches the expected 0, 2 or 3. err holds
// everything the run wrote to standard error.
struct RenderRun {
    int status;
    QString err;
};

// Fixture for every test here. Each test gets a fresh temporary directory, and Render starts the
// executable whose path the build gives as VELMORA_RENDER.
class SetupCli : public testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Starts the renderer and waits up to waitMs. A run that hangs is killed and reaped, so no
    // process outlives the test, and it reports -1 with the time it was given.
    RenderRun Render(const QStringList& arguments, int waitMs = 30000) const {
        QProcess process;
        process.start(QStringLiteral(VELMORA_RENDER), arguments);
        if (!process.waitForFinished(waitMs)) {
            process.kill();
            process.waitForFinished();
            return {-1, QStringLiteral("still running after %1 ms").arg(waitMs)};
        }
        // A crash is not a normal exit, and its exit code would mean nothing, so it is reported as
        // -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Writes bytes under the temporary directory. Its ASSERTs return from Write alone, so the
    // calling test goes on after a failed write.
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Both sides of a pixel comparison are brought to RGB32. QImage equality also compares format,
    // so images with the same pixels in different formats would otherwise differ.
    static QImage Pixels(const QString& png) { return QImage(png).convertToFormat(QImage::Format_RGB32); }

    // velmora::Setup is spelt out: inside a test body gtest reserves the bare name.
    static velmora::Setup Loaded(const QString& path) {
        // A setup that fails to load adds a non-fatal failure naming file, line and reason. It
        // then returns a default Setup, so the caller's comparison fails instead of reading the
        // wrong alternative.
        auto read = LoadSetup(path);
        if (const auto* error = std::get_if<SetupError>(&read)) {
            ADD_FAILURE() << error->file << ":" << error->line << ": " << error->reason;
            return {};
        }
        return std::get<velmora::Setup>(read);
    }

    // Draws the expected picture in-process with default PanelValues, for comparison with what the
    // command line wrote. copy() gives the result pixels of its own, independent of the surface
    // that ends here.
    static QImage Pressed(Mode mode, const TextTable& texts) {
        ImageSurface image;
        PanelValues values;
        Press(mode, texts, values, image);
        return ImageOver(image.View()).copy();
    }

    // Removed with its contents when the fixture is destroyed, so a file left by one test is never
    // seen by the next.
    QTemporaryDir dir_;
};

TEST_F(SetupCli, SetsApplyAfterTheSetupWhereverTheyStand) {
    Write("lesson.velmora", "description = A lesson.\nmode = gouraud\nh = 50\nks = 0,6\nr = 100\n");
    // The --set before --setup still wins (h becomes 7, not 50), as does the one after it (r
    // becomes 120). ks and the description come from the setup. The same setup must then be found
    // in the saved file, in the PNG's text, and in its pixels.
    const RenderRun run = Render({"--set", "h=7", "--setup", Path("lesson.velmora"), "--set", "r=120", "--output",
                            Path("out.png"), "--save-setup", Path("out.velmora")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    TextTable texts;
    texts.Set("h", "7");
    texts.Set("ks", "0,6");
    texts.Set("r", "120");
    const velmora::Setup expected{texts, Mode::Gouraud, "A lesson.", {}, {}};
    EXPECT_EQ(Loaded(Path("out.velmora")), expected);
    EXPECT_EQ(Loaded(Path("out.png")), expected);
    EXPECT_EQ(Pixels(Path("out.png")), Pressed(Mode::Gouraud, texts));
}

TEST_F(SetupCli, ModeFromTheSetupUnlessGiven) {
    Write("flat.velmora", "mode = flat\nm = 8\n");
    Write("plain.velmora", "m = 8\n");
    TextTable texts;
    texts.Set("m", "8");
    // Each row gives the arguments, the expected exit status, the mode drawn (none when refused)
    // and words the error must contain.
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        std::optional<Mode> drawn;
        const char* words;
    } rows[] = {
        {"setup's mode", {"--setup", Path("flat.velmora")}, 0, Mode::Flat, ""},
        {"--mode wins", {"--setup", Path("flat.velmora"), "--mode", "phong"}, 0, Mode::Phong, ""},
        {"setup without a mode", {"--setup", Path("plain.velmora")}, 2, std::nullopt, "the setup names no mode"},
        {"setup without a mode, --mode given", {"--mode", "wireframe", "--setup", Path("plain.velmora")}, 0,
         Mode::Wireframe, ""},
    };
    for (const auto& row : rows) {
        // Removed before each row, so a picture left by an earlier row cannot pass the check that
        // a refused row drew nothing.
        QFile::remove(Path("drawn.png"));
        const RenderRun run = Render(row.arguments + QStringList{"--output", Path("drawn.png")});
        EXPECT_EQ(run.status, row.status) << row.name << ": " << run.err.toStdString();
        // Rows that expect success give "", which any error text contains, so only their status is
        // checked there.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.words))) << row.name << ": " << run.err.toStdString();
        if (row.drawn) {
            EXPECT_EQ(Pixels(Path("drawn.png")), Pressed(*row.drawn, texts)) << row.name;
            EXPECT_EQ(Loaded(Path("drawn.png")).mode, row.drawn) << row.name;
        } else {
            EXPECT_FALSE(QFileInfo::exists(Path("drawn.png"))) << row.name;
        }
    }
}

TEST_F(SetupCli, PngCarriesSoftwareModeAndSetup) {
    // The value " 0,5" starts with a blank, so the embedded setup must write it quoted.
    ASSERT_EQ(Render({"--mode", "phong", "--set", "ks= 0,5", "--output", Path("p.png")}).status, 0);
    const QImage written(Path("p.png"));
    EXPECT_EQ(written.text("Software"),
              QStringLiteral("Velmora ") + QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size())));
    EXPECT_EQ(written.text("velmora:mode"), QStringLiteral("phong"));
    EXPECT_TRUE(written.text("velmora:setup").contains(QStringLiteral("\nks = \" 0,5\"\n")))
        << written.text("velmora:setup").toStdString();

    // Drawn again from the picture alone: the same bytes.
    ASSERT_EQ(Render({"--setup", Path("p.png"), "--output", Path("again.png")}).status, 0);
    // The second render used only p.png's embedded setup; identical bytes show the picture carries
    // everything needed to draw it again.
    QFile first(Path("p.png")), again(Path("again.png"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && again.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), again.readAll());

    // Its pixels are not needed for its setup: cut in them, it still opens, quietly.
    first.seek(0);
    Write("cut.png", first.read(20000));
    const RenderRun cut = Render({"--setup", Path("cut.png"), "--output", Path("from-cut.png")});
    EXPECT_EQ(cut.status, 0);
    // Empty standard error: reading the setup from a truncated picture must print no warning at
    // all.
    EXPECT_EQ(cut.err, QString());
}

// What stands at the setup's path.
enum class Given { File, Fifo, EndlessDevice };

// A view's PNG names a mode the view drew; opened, it draws that mode's
// own picture (the view is named beside it, not drawn again).
TEST_F(SetupCli, AViewsPngNamesAModeItDrew) {
    // A diff view writes the first mode of its --diff pair when no --mode is given, and the --mode
    // when one is. A term view writes its --mode.
    const struct {
        const char* name;
        QStringList view;
        const char* mode;
    } cases[] = {
        {"difference_of_two_other_modes", {"--view", "diff", "--diff", "flat,gouraud"}, "flat"},
        {"difference_with_the_mode", {"--mode", "gouraud", "--view", "diff", "--diff", "flat,gouraud"}, "gouraud"},
        {"term_view", {"--mode", "flat", "--view", "specular"}, "flat"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Render(c.view + QStringList{"--output", Path("view.png")}).status, 0) << c.name;
        const QImage written(Path("view.png"));
        EXPECT_EQ(written.text("velmora:mode"), QString::fromLatin1(c.mode)) << c.name;
        EXPECT_EQ(Loaded(Path("view.png")).mode, ModeNamed(c.mode)) << c.name;
        // The view itself is recorded in its own text, alongside the mode.
        EXPECT_FALSE(written.text("velmora:view").isEmpty()) << c.name;
    }
}

// One refused setup. words follows the path in the one-line message. With given left at File and
// bytes empty, nothing is written and the path does not exist.
struct Refused {
    std::string name;
    QByteArray bytes;  // written to the setup file; empty for none
    std::string words;
    Given given = Given::File;
};

class RefusedSetup : public SetupCli, public testing::WithParamInterface<Refused> {};

// Refused whole, in one line naming the file and line, and nothing drawn or
// written; a pipe or a device is refused unread, and at once.
TEST_P(RefusedSetup, NamesTheFileAndWritesNothing) {
    // Held in an optional so the pipe exists from here to the end of the test, and only for the
    // Fifo case.
    std::optional<Fifo> fifo;
    if (GetParam().given == Given::Fifo) {
        fifo.emplace(Path("given").toStdString());
    } else if (GetParam().given == Given::EndlessDevice) {
        // A link to an endless device. Reading it to the end would outlast the 5000 ms wait and
        // report -1, not 2.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("given")));
    } else if (!GetParam().bytes.isEmpty()) {
        Write("given", GetParam().bytes);
    }
    const RenderRun run = Render({"--setup", Path("given"), "--mode", "flat", "--output", Path("never.png"),
                                  "--save-setup", Path("never.velmora")},
                                 5000);
    EXPECT_EQ(run.status, 2);
    // Takes the form "velmora-render: <path>" followed by words, for example "…/given:2: no box is
    // named \"radius\"".
    const QString expected =
        QStringLiteral("velmora-render: ") + Path("given") + QString::fromStdString(GetParam().words);
    EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
    // Exactly one newline: the refusal is one line with nothing else printed.
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("never.png")));
    EXPECT_FALSE(QFileInfo::exists(Path("never.velmora")));
}

// A 4×4 red PNG written by Qt, carrying no Velmora text chunk.
QByteArray PlainPng() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A PNG that velmora-render wrote, with its setup chunk changed by `change`
// (which is handed the chunk's offset in the file).
QByteArray WrittenPng(const std::function<void(QByteArray&, qsizetype)>& change) {
    // Only velmora:setup is set, so WritePng writes one known text chunk for change to alter.
    QImage picture(624, 544, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setText(QStringLiteral("velmora:setup"), QStringLiteral("r = 100\n"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePng(picture, buffer));
    // indexOf finds the chunk's type and keyword. The 4 bytes before them are the chunk's length
    // field, so the offset handed on is the start of the chunk.
    change(bytes, bytes.indexOf("iTXtvelmora:setup") - 4);
    return bytes;
}

// A text chunk's length and checksum again after its data was changed.
void Sealed(QByteArray& png, qsizetype chunk, const QByteArray& data) {
    // In a PNG chunk the CRC covers type and data but not length, so typed is what the checksum is
    // taken over.
    const QByteArray typed = QByteArrayLiteral("iTXt") + data;
    const quint32 length = qFromBigEndian<quint32>(png.constData() + chunk);
    QByteArray sealed(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), sealed.data());
    sealed += typed + QByteArray(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
                          sealed.data() + sealed.size() - 4);
    // The old chunk spans 12 bytes (length, type and CRC, 4 each) plus its data, as read from its
    // own length field before replacing.
    png.replace(chunk, 12 + qsizetype(length), sealed);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RefusedSetup,
    testing::Values(Refused{"unknown_name", "r = 1\nradius = 2\n", ":2: no box is named \"radius\""},
                    Refused{"repeated_name", "h = 1\nh = 2\n", ":2: h (textBox22) is given twice"},
                    Refused{"unknown_mode", "mode = sepia\n", ":1: no mode is named \"sepia\""},
                    Refused{"not_utf8", "\n\nks = \xff\n", ":3: bytes that are not UTF-8"},
                    Refused{"too_large", QByteArray(65537, '#'), ": larger than 64 KiB"},
                    Refused{"no_file", QByteArray(), ": cannot be opened"},
                    Refused{"png_without_setup", PlainPng(), ": is a picture without a Velmora setup"},
                    // A picture of some 35 KB whose setup chunk claims 2 GiB.
                    Refused{"png_chunk_claims_2_GiB",
                            WrittenPng([](QByteArray& png, qsizetype chunk) {
                                // Overwrites only the length field with 0x7ffffff0 = 2147483632,
                                // the number the message must quote. Data and CRC are left as they
                                // were.
                                qToBigEndian<quint32>(0x7ffffff0u, png.data() + chunk);
                            }),
                            ": its text chunk velmora:setup says it holds 2147483632 bytes"},
                    Refused{"png_setup_not_utf8",
                            WrittenPng([](QByteArray& png, qsizetype chunk) {
                                // After the keyword come five zero bytes: the separator, a
                                // compression flag and method of 0, and empty language and
                                // translated-keyword fields. sizeof - 1 drops the literal's
                                // closing null.
                                static constexpr char kData[] = "velmora:setup\0\0\0\0\0ks = \xff\n";
                                Sealed(png, chunk, QByteArray(kData, sizeof kData - 1));
                            }),
                            ":1: bytes that are not UTF-8"},
                    Refused{"png_setup_twice",
                            WrittenPng([](QByteArray& png, qsizetype chunk) {
                                const quint32 length = qFromBigEndian<quint32>(png.constData() + chunk);
                                // Inserts a full copy of the setup chunk in front of itself, so
                                // the keyword appears twice.
                                png.insert(chunk, png.mid(chunk, 12 + qsizetype(length)));
                            }),
                            ": its text chunk velmora:setup is given twice"},
                    // No decoder's own complaint beside the message.
                    Refused{"png_cut_in_its_setup",
                            WrittenPng([](QByteArray& png, qsizetype chunk) { png.truncate(chunk + 30); }),
                            ": its text chunk velmora:setup is cut off"},
                    Refused{"fifo", {}, ": is not a regular file", Given::Fifo},
                    Refused{"endless_device", {}, ": is not a regular file", Given::EndlessDevice}),
    CaseName());

// What opens saves and opens again: a setup that written would be too large
// to open is refused before anything is drawn or written.
TEST_F(SetupCli, ASetupThatWouldNotOpenAgainIsNeitherReadNorWritten) {
    // A number written long: the exponent 3.
    const QString longText = QStringLiteral("h=3,") + QString(70000, QLatin1Char('0'));
    // With its key and newline this is 65015 bytes, under the 65536 a file may hold. Yet the case
    // below expects it refused as too large once saved again.
    Write("long.velmora", "description = " + QByteArray(65000, 'a') + "\n");
    const struct {
        const char* name;
        QStringList arguments;
        int status;
        const char* words;  // empty when drawn
    } cases[] = {
        {"description_that_fits_the_file_alone", {"--setup", Path("long.velmora"), "--output", Path("out.png")}, 2,
         "larger than 64 KiB once saved again"},
        {"long_text_in_a_png", {"--mode", "flat", "--set", longText, "--output", Path("out.png")}, 3,
         "out.png\": the setup would be larger than 64 KiB"},
        {"long_text_in_a_setup_file",
         {"--mode", "flat", "--set", longText, "--output", Path("out.bmp"), "--save-setup", Path("out.png")}, 3,
         "out.png\": the setup would be larger than 64 KiB"},
        // A picture that carries no setup is drawn from any texts.
        {"long_text_in_a_bmp", {"--mode", "flat", "--set", longText, "--output", Path("out.png.bmp")}, 0, ""},
    };
    // No case may leave out.png or out.bmp. A setup that would be too large is refused before any
    // picture is written, even out.bmp in the third case.
    for (const auto& c : cases) {
        const RenderRun run = Render(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.words))) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path("out.png"))) << c.name;
        EXPECT_EQ(QFileInfo::exists(Path("out.bmp")), false) << c.name;
    }
    // A BMP carries no setup, so the long text was drawn and written under this name.
    EXPECT_TRUE(QFileInfo::exists(Path("out.png.bmp")));
    // The window's export writes through the same call.
    velmora::Setup tooLong;
    tooLong.texts.Set("r", std::string(70000, '1'));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // WritePicture returns a value when it refuses. Refusing here must also leave no file behind.
    EXPECT_TRUE(WritePicture(Path("out.png"), "png", picture, tooLong).has_value());
    EXPECT_FALSE(QFileInfo::exists(Path("out.png")));
}

TEST_F(SetupCli, DevicesAndPipesAreWrittenInPlaceAndTheirFailuresTold) {
    // A rename over a pipe or device would replace it; first on a pipe of
    // our own, then (only if that held) on the machine's /dev/full.
    for (const char* option : {"--output", "--save-setup"}) {
        // A new pipe for each option; it is removed at the end of each pass.
        Fifo pipe(Path("pipe.png").toStdString());
        ASSERT_TRUE(pipe.Ready());
        const RenderRun run = Render({"--mode", "flat", option, QString::fromStdString(pipe.Path())});
        EXPECT_EQ(run.status, 0) << option << ": " << run.err.toStdString();
        // Checked before draining: a rename over the path would have left a regular file there.
        ASSERT_TRUE(pipe.StillAPipe()) << option;
        const std::string written = pipe.Drain();
        // A PNG starts with its signature, and a saved setup starts with "# Ve".
        EXPECT_EQ(written.substr(0, 4), std::string(option) == "--output" ? "\x89PNG" : "# Ve") << option;
        QFile::remove(Path("pipe.png"));
    }
    // A picture's name needs its suffix: the full device under a PNG's name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Path("full.png")));
    for (const char* option : {"--output", "--save-setup"}) {
        // Phong's picture is larger than a file's buffer: the encoder would meet the full device.
        const RenderRun run = Render({"--mode", "phong", option, Path("full.png")});
        // Exit status 3 with a single line naming full.png and the system's "No space left on
        // device".
        EXPECT_EQ(run.status, 3) << option;
        EXPECT_TRUE(run.err.contains(QStringLiteral("full.png\": No space left on device")))
            << option << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << option << ": " << run.err.toStdString();
        // /dev/full must still be a device and not a regular file, which it would be if a rename
        // had replaced it.
        EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << option << " replaced /dev/full";
    }
}

}  // namespace
}  // namespace velmora
