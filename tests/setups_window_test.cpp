// The window's menus on the offscreen platform: setups opened, saved,
// exported and dropped; lessons; resets; start-up arguments.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "window/Form1.h"
#include "window/LessonPane.h"
#include "window/MainWindow.h"
#include "window/StatusMessage.h"
#include "window/Menus.h"
#include "window/PictureBox.h"
#include "window/SetupActions.h"
#include "desktop/PictureFile.h"
#include "desktop/SetupFile.h"
#include "views/Views.h"
#include "desktop/Version.h"
#include "window/WindowArguments.h"
#include "tests/Fifo.h"

using velmora::FileQuestion;
using velmora::Form1;
using velmora::MainWindow;
using velmora::Mode;
using velmora::TextTable;

namespace {

// What the test answers in place of the dialogs, and what it was told.
struct Answers {
    QString file;                         // the next file chosen; empty cancels
    QList<FileQuestion> questions;        // what was asked
    QStringList folders;                  // where each question started
    // Every warning, in order; slots clear it between actions so that they can count exactly one
    // per action.
    QStringList warnings;
    // Only the last information dialog is kept; a later one overwrites both fields.
    QString title, information;
};

// Odd but valid texts a user may type: blanks at either end, both decimal
// marks, exponents, quotes, and characters from other scripts.
TextTable OddTexts() {
    // Every text here reads as a number, variously with a comma, a point, an exponent or blanks,
    // so a press from these boxes draws without a message.
    TextTable texts;
    const char* odd[][2] = {
        {"r", " 120"},       {"m", "30 "},         {"n", "+16"},        {"ks", "0.45"},     {"kd", "6,5e-1"},
        {"ka", " 1E-1 "},    {"lr", "1,0"},        {"lg", "\t1"},       {"lb", "1.0e0"},    {"sr", "0,9"},
        {"sg", ".9"},        {"sb", "9e-1"},       {"dr", "0,1"},       {"dg", "0.2"},      {"db", "1"},
        {"ar", "1"},         {"ag", "1"},          {"ab", "1"},         {"lx", "2,5E+2"},   {"ly", "300"},
        {"lz", "-4.0e1"},    {"h", "12,5"},
    };
    for (const auto& [name, text] : odd) {
        texts.Set(name, text);
    }
    return texts;
}

// Texts no press reads, which a setup still keeps character for character.
TextTable UnreadableTexts() {
    // Starts from OddTexts and replaces six boxes, h with an empty text, so the other boxes still
    // carry odd but readable texts.
    TextTable texts = OddTexts();
    texts.Set("r", "\"quoted\"");
    texts.Set("m", "# not a comment");
    texts.Set("n", "a = b");
    texts.Set("ks", "\u0663\u066b\u0665");
    texts.Set("kd", "back\\slash");
    texts.Set("h", "");
    return texts;
}

// Reads setups as the window does, but one file, `slow`, only once the test
// says so (at most 10 s), as on a network mount whose server is slow; `done`
// is set once that read is over.
velmora::SetupReader::Read SlowReader(const QString& slow, std::shared_future<void> released,
                                      std::shared_ptr<std::atomic<bool>> done) {
    // The lambda keeps its own copies of the path, the future and the flag, so it can still run
    // after the caller's locals are gone. Any other path is read at once. wait_for returns after
    // 10 s even if the test never releases it, so the read cannot wait forever. done is set only
    // after the slow read, which lets a slot tell whether that read has ended.
    return [slow, released, done](const QString& path) {
        if (path != slow) {
            return velmora::LoadSetup(path);
        }
        released.wait_for(std::chrono::seconds(10));
        auto loaded = velmora::LoadSetup(path);
        *done = true;
        return loaded;
    };
}

}  // namespace

// QtTest runs the private slots in the order they are declared, after initTestCase;
// pipesAreRefused must therefore stay before failedWritesAreToldAndKeepTheOldFile, which checks
// pipesHeld_.
class SetupsWindowTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder for every slot's files, removed with the test object; slots reuse names
    // in it, such as slow.velmora and again.png.
    QTemporaryDir dir_;
    // Set once a pipe was written in place; until then /dev/full is not touched.
    bool pipesHeld_ = false;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<MainWindow> Window(Answers& answers) {
        // The dialogs are replaced by lambdas that capture answers by reference, so answers must
        // outlive the window. Each slot declares its Answers before the window, and locals are
        // destroyed in reverse order. The window is shown and made active so shortcuts and focus
        // behave as they do for a user; if it does not become active, the run only warns.
        auto window = std::make_unique<MainWindow>();
        Actions(*window).SetDialogs(velmora::Dialogs{
            [&answers](FileQuestion question, const QString& folder) {
                answers.questions << question;
                answers.folders << folder;
                return answers.file;
            },
            [&answers](const QString& text) { answers.warnings << text; },
            [&answers](const QString& title, const QString& text) {
                answers.title = title;
                answers.information = text;
            }});
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) {
            qWarning("the window did not become active");
        }
        return window;
    }

    static velmora::SetupActions& Actions(MainWindow& window) {
        // Found by object name among all of the window's children.
        return *window.findChild<velmora::SetupActions*>(QStringLiteral("setupActions"));
    }

    static QAction* Action(MainWindow& window, const QString& name) {
        // Searched for in the menu bar only. qFatal stops the whole run and names the action, so a
        // renamed action is reported plainly.
        auto* action = window.menuBar()->findChild<QAction*>(name);
        if (action == nullptr) {
            qFatal("no action %s", qPrintable(name));
        }
        return action;
    }

    static QLineEdit* Box(MainWindow& window, const char* name) {
        // Boxes are found by their control names, textBox1 and so on, among the panel's children.
        return window.Panel().findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Presses a shortcut where the keyboard is, as a user does.
    static void Keys(MainWindow& window, QKeyCombination keys) {
        // The keys go to the widget with focus, or to the window if none has it, so the shortcut
        // passes through Qt's shortcut handling as a typed one would, unlike calling trigger() on
        // the action.
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    }

    // Runs velmora-render; the exit status.
    int Render(const QStringList& arguments) {
        QProcess process;
        // VELMORA_RENDER is the built program's path, given at compile time. The run waits at most
        // 30 s, and a crash gives -1, which never equals the 0 the slots expect.
        process.start(QStringLiteral(VELMORA_RENDER), arguments);
        process.waitForFinished(30000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Waits until the press asked for last is on screen.
    static bool Drawn(MainWindow& window) {
        // Busy must turn false within 10 s.
        return QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 10000);
    }

    // Waits until the file opened last is read and its press, if any, on screen.
    static bool Opened(MainWindow& window) {
        // Reading must end first, because a file that names a mode then starts a press; Drawn is
        // therefore checked only after it.
        return QTest::qWaitFor([&window] { return !Actions(window).Reading(); }, 10000) && Drawn(window);
    }

    // Converted to RGB32 so that a picture loaded from any file format compares pixel by pixel
    // with the panel's picture.
    static QImage Pixels(const QString& png) { return QImage(png).convertToFormat(QImage::Format_RGB32); }

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        // On failure, QVERIFY and QCOMPARE return only from this helper; the slot goes on, though
        // the failure is recorded.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void initTestCase() {
        // The application's stored settings are cleared so that nothing remembered by an earlier
        // run, such as the last folder, affects these slots.
        QVERIFY(dir_.isValid());
        QSettings(QStringLiteral("Velmora"), QStringLiteral("velmora")).clear();
    }

    void menusInOrderWithTheirShortcuts() {
        Answers answers;
        auto window = Window(answers);
        QStringList titles;
        // The top-level menus are the menu bar's actions, in order.
        for (QAction* menu : window->menuBar()->actions()) {
            titles << menu->text();
        }
        QCOMPARE(titles, QStringList({"F&ile", "&Edit", "&View", "&Model", "&Lessons", "&Help"}));
        // No menu takes the mnemonic of a button (Alt+W, F, G, P).
        for (const QString& title : titles) {
            // The character after & is the mnemonic; F&ile takes i because f belongs to a button.
            const QChar key = title.at(title.indexOf(u'&') + 1).toLower();
            QVERIFY2(!QStringLiteral("wfgp").contains(key), qPrintable(title));
        }
        const struct {
            const char* action;
            QKeySequence keys;
        } rows[] = {
            {"openSetup", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"saveSetup", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"exportPicture", QKeySequence(Qt::CTRL | Qt::Key_E)},
            {"copyPicture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
            {"quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        };
        for (const auto& row : rows) {
            QCOMPARE(Action(*window, QString::fromLatin1(row.action))->shortcut(), row.keys);
        }
        // The panel keeps its place and size below the menu bar.
        QCOMPARE(window->Panel().size(), QSize(Form1::kClientWidth, Form1::kClientHeight));
    }

    // Export, then velmora-render --setup on the exported PNG: the same pixels.
    void exportedPictureRedrawsIdentically() {
        Answers answers;
        auto window = Window(answers);
        // OddTexts go into the boxes, then button3 is clicked, which the setup read back below
        // records as a Gouraud press.
        window->Panel().SetTexts(OddTexts());
        QTest::mouseClick(window->Panel().findChild<QWidget*>(QStringLiteral("button3")), Qt::LeftButton);
        QVERIFY(Drawn(*window));
        QCOMPARE(window->Panel().Message(), QString());
        // Typed after the press, a text that does not read: the picture stays,
        // and its setup is still the press's.
        Box(*window, "textBox1")->selectAll();
        QTest::keyClicks(Box(*window, "textBox1"), QStringLiteral("9x9"));
        // The boxes now differ from the press, so the picture is marked stale.
        QVERIFY(window->Panel().PictureStale());
        // Focus moves to another box, so Ctrl+E is pressed from a box, as a user would.
        Box(*window, "textBox22")->setFocus();

        answers.file = Path(QStringLiteral("exported.png"));
        Keys(*window, Qt::CTRL | Qt::Key_E);
        QCOMPARE(answers.questions, QList<FileQuestion>{FileQuestion::ExportPicture});
        QCOMPARE(answers.warnings, QStringList());
        // The exported file holds the press's picture, not one redrawn from the edited box.
        QCOMPARE(Pixels(answers.file), window->Panel().Picture());

        const QString again = Path(QStringLiteral("again.png"));
        // velmora-render reads the setup stored in the PNG and must draw the same pixels.
        QCOMPARE(Render({QStringLiteral("--setup"), answers.file, QStringLiteral("--output"), again}), 0);
        QCOMPARE(Pixels(again), window->Panel().Picture());
        auto read = velmora::LoadSetup(answers.file);
        QVERIFY(std::holds_alternative<velmora::Setup>(read));
        // The stored setup has the press's texts, OddTexts, not the 9x9 typed afterwards, and the
        // press's mode.
        QVERIFY(std::get<velmora::Setup>(read).texts == OddTexts());
        QCOMPARE(std::get<velmora::Setup>(read).mode, std::optional<Mode>(Mode::Gouraud));
    }

    void exportInAnotherFormatFollowsTheSuffix() {
        Answers answers;
        auto window = Window(answers);
        // A picture must exist before an export can happen, so Flat is pressed straight from code.
        window->Panel().PressButton(Mode::Flat);
        QVERIFY(Drawn(*window));
        answers.file = Path(QStringLiteral("flat.bmp"));
        Action(*window, QStringLiteral("exportPicture"))->trigger();
        QCOMPARE(answers.warnings, QStringList());
        // The .bmp suffix alone picks the format; QImageReader checks the bytes that were written.
        QCOMPARE(QImageReader(answers.file).format(), QByteArray("bmp"));
        QCOMPARE(Pixels(answers.file), window->Panel().Picture());
    }

    // Save, reset, open: every text back character for character, and the mode drawn.
    void savedSetupRestoresEveryText() {
        Answers answers;
        auto window = Window(answers);
        window->Panel().PressButton(Mode::Wireframe);
        QVERIFY(Drawn(*window));
        // The wireframe press comes first and the texts are set after it, so the save takes the
        // boxes as they are and the mode of the last press.
        window->Panel().SetTexts(UnreadableTexts());
        answers.file = Path(QStringLiteral("odd.velmora"));
        Box(*window, "textBox3")->setFocus();
        // Saved with Ctrl+S from inside a box, to the file answers.file names; the same name is
        // answered again when opening below.
        Keys(*window, Qt::CTRL | Qt::Key_S);
        QCOMPARE(answers.warnings, QStringList());

        // resetAll puts the default texts back, and a Phong press replaces the wireframe, so the
        // open must restore both.
        Action(*window, QStringLiteral("resetAll"))->trigger();
        QVERIFY(window->Panel().Texts() == TextTable());
        window->Panel().PressButton(Mode::Phong);
        QVERIFY(Drawn(*window));

        Keys(*window, Qt::CTRL | Qt::Key_O);
        QVERIFY(Opened(*window));
        QCOMPARE(answers.warnings, QStringList());
        const TextTable restored = window->Panel().Texts();
        const TextTable expected = UnreadableTexts();
        // Compared box by box as QStrings, so a failure prints the two texts.
        for (std::size_t k = 0; k < velmora::kBoxCount; ++k) {
            QCOMPARE(QString::fromStdString(restored.At(k)), QString::fromStdString(expected.At(k)));
        }
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Wireframe);
        QCOMPARE(window->Status().Message(), QStringLiteral("Opened odd.velmora."));
    }

    void refusedFileChangesNothing_data() {
        // words is appended to the file's path: the warning must start with the path, then ":LINE:
        // reason", or ": reason" when the whole file is meant.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("words");
        QTest::newRow("unknown name") << "unknown.velmora" << QByteArray("r = 100\nradius = 100\n")
                                      << ":2: no box is named \"radius\"";
        QTest::newRow("repeated name") << "twice.velmora" << QByteArray("h = 5\n\ntextBox22 = 6\n")
                                       << ":3: h (textBox22) is given twice";
        QTest::newRow("line without =") << "bare.velmora" << QByteArray("# a lesson\nr 100\n")
                                        << ":2: a line needs the form";
        QTest::newRow("not UTF-8") << "latin1.velmora" << QByteArray("ks = 0,5\nkd = 0,5\xb0\n")
                                   << ":2: bytes that are not UTF-8";
        // 70000 bytes is more than the 64 KiB limit.
        QTest::newRow("over 64 KiB") << "huge.velmora" << QByteArray(70000, '#') << ": larger than 64 KiB";
        // Empty bytes mean no file is written, so this path does not exist.
        QTest::newRow("no such file") << "missing.velmora" << QByteArray() << ": cannot be opened";
        // A PNG and a JPEG are made in memory from a plain red picture; the PNG has no setup
        // stored in it, and the JPEG is refused for its format.
        QImage plain(20, 10, QImage::Format_RGB32);
        plain.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        plain.save(&buffer, "PNG");
        QTest::newRow("PNG without a setup") << "plain.png" << png << ": is a picture without a Velmora setup";
        QByteArray jpeg;
        QBuffer jpegBuffer(&jpeg);
        jpegBuffer.open(QIODevice::WriteOnly);
        plain.save(&jpegBuffer, "JPEG");
        QTest::newRow("JPEG") << "photo.jpg" << jpeg << ": is a JPEG picture, which carries no setup";
    }

    void refusedFileChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, words);
        Answers answers;
        auto window = Window(answers);
        // The window holds OddTexts and a flat picture, which the refused open must leave exactly
        // as they are.
        window->Panel().SetTexts(OddTexts());
        window->Panel().PressButton(Mode::Flat);
        QVERIFY(Drawn(*window));
        const QImage before = window->Panel().Picture();
        answers.file = Path(name);
        if (!bytes.isEmpty()) {
            WriteFile(answers.file, bytes);
        }
        Action(*window, QStringLiteral("openSetup"))->trigger();
        QVERIFY(Opened(*window));
        // Exactly one warning per refusal.
        QCOMPARE(answers.warnings.size(), 1);
        QVERIFY2(answers.warnings.first().startsWith(answers.file + words), qPrintable(answers.warnings.first()));
        QVERIFY(window->Panel().Texts() == OddTexts());
        QCOMPARE(window->Panel().Picture(), before);
    }

    // Run before /dev/full is named: a rename would replace the device. A
    // pipe, read or not, is refused (one no program reads would hold the
    // window for ever) and stays a pipe.
    void pipesAreRefused() {
        Answers answers;
        auto window = Window(answers);
        window->Panel().PressButton(Mode::Phong);
        QVERIFY(Drawn(*window));
        // Both kinds of pipe are tried for both writing actions. When read is true, a Fifo helper
        // makes the pipe and is checked ready before the action; otherwise mkfifo makes one that
        // nothing opens.
        for (const bool read : {true, false}) {
            for (const char* action : {"saveSetup", "exportPicture"}) {
                const QString path = Path(QStringLiteral("pipe.png"));
                std::optional<velmora::Fifo> pipe;
                if (read) {
                    pipe.emplace(path.toStdString());
                    QVERIFY(pipe->Ready());
                } else {
                    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                }
                answers.warnings.clear();
                answers.file = path;
                Action(*window, QString::fromLatin1(action))->trigger();
                // Exactly one warning naming the pipe. Afterwards the path still exists and is
                // still not a regular file, so nothing replaced it.
                QCOMPARE(answers.warnings.size(), 1);
                QVERIFY2(answers.warnings.first().contains(QStringLiteral("pipe.png\": it is a named pipe, not a file")),
                         qPrintable(answers.warnings.first()));
                QVERIFY2(QFileInfo(path).isFile() == false && QFileInfo(path).exists(), action);
                if (pipe) {
                    // The helper drained nothing, so no bytes were written into the pipe.
                    QCOMPARE(pipe->Drain(), std::string());
                }
                // Removed so the next round can make a pipe under the same name.
                QFile::remove(path);
            }
        }
        // Reached only when every check above passed, since a failed QVERIFY or QCOMPARE returns
        // from the slot.
        pipesHeld_ = true;
    }

    void failedWritesAreToldAndKeepTheOldFile() {
        // Unless the pipe checks passed, no write at /dev/full is attempted.
        if (!pipesHeld_) {
            QFAIL("a pipe was replaced, so /dev/full would be too: not tried");
        }
        Answers answers;
        auto window = Window(answers);
        window->Panel().PressButton(Mode::Phong);
        QVERIFY(Drawn(*window));
        const QString kept = Path(QStringLiteral("kept.velmora"));
        // A picture's name needs its suffix: the full device under a PNG's name.
        const QString full = Path(QStringLiteral("full.png"));
        // QFile::link makes a symbolic link to the device.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
        // kept holds a known text; a later row uses it as if it were a folder, and it must keep
        // its bytes.
        WriteFile(kept, "h = 5\n");
        const struct {
            const char* action;
            QString file;
            QString words;
        } rows[] = {
            {"saveSetup", QStringLiteral("/dev/full"), QStringLiteral("cannot write \"/dev/full\": it is a device")},
            {"exportPicture", full, QStringLiteral("full.png\": it is a device, not a file")},
            {"saveSetup", Path(QStringLiteral("no/such/folder/x.velmora")), QStringLiteral("cannot write \"")},
            {"exportPicture", Path(QStringLiteral("x.unknown")), QStringLiteral("no picture format has that suffix")},
            {"exportPicture", kept + QStringLiteral("/x.png"), QStringLiteral("cannot write \"")},
        };
        // Each failed write must give exactly one warning holding the row's words. The rows cover
        // the device itself, the device under a picture's name, a missing folder, an unknown
        // suffix, and a path under a regular file.
        for (const auto& row : rows) {
            answers.warnings.clear();
            answers.file = row.file;
            Action(*window, QString::fromLatin1(row.action))->trigger();
            QCOMPARE(answers.warnings.size(), 1);
            QVERIFY2(answers.warnings.first().contains(row.words), qPrintable(answers.warnings.first()));
        }
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The regular file that was used as a folder is unchanged.
        QCOMPARE(file.readAll(), QByteArray("h = 5\n"));
        // /dev/full is still not a regular file, so no save replaced it with one.
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).isFile() == false);
    }

    void nothingToExportBeforeTheFirstPress() {
        Answers answers;
        auto window = Window(answers);
        answers.file = Path(QStringLiteral("never.png"));
        // Before any press, all three picture actions warn, and the export writes nothing.
        for (const char* action : {"exportPicture", "copyPicture", "copyCommand"}) {
            answers.warnings.clear();
            Action(*window, QString::fromLatin1(action))->trigger();
            QCOMPARE(answers.warnings.size(), 1);
            QVERIFY(answers.warnings.first().startsWith(QStringLiteral("Nothing is drawn yet")));
        }
        QVERIFY(!QFile::exists(answers.file));
    }

    // QtTest pairs this with droppedFileOpens by name, although the two are apart in the class;
    // the rows hold the object names of a box and of the picture area.
    void droppedFileOpens_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("on a box") << "textBox1";
        QTest::newRow("on the picture") << "pictureBox1";
    }

    void aPictureOfAViewShowsItsView_data() {
        QTest::addColumn<QStringList>("arguments");  // velmora-render's, to draw the view
        QTest::addColumn<QString>("entry");          // the View menu's entry then checked
        QTest::newRow("series") << QStringList{"--mode", "gouraud", "--view", "series", "--vary", "h=5,30"}
                                << "view_series";
        QTest::newRow("difference under another model, mesh")
            << QStringList{"--mode", "phong", "--view", "diff", "--diff", "flat,phong", "--diff-model", "blinn-phong",
                           "--gain", "4", "--overlay", "mesh"}
            << "view_diff";
        QTest::newRow("clipping map") << QStringList{"--mode", "flat", "--view", "clipping"} << "view_clipping";
        QTest::newRow("grid") << QStringList{"--view", "grid", "--overlay", "light,brightest"} << "view_grid";
    }

    // A PNG of a view opens in that view: the boxes, the mode, the view and
    // its settings, checked in the View menu; exported again, it records the
    // same view.
    void aPictureOfAViewShowsItsView() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, entry);
        Answers answers;
        auto window = Window(answers);
        const QString png = Path(QStringLiteral("view.png"));
        // The picture is drawn by velmora-render with r set to 90, so opening it must change the
        // box.
        QCOMPARE(Render(arguments + QStringList{"--set", "r=90", "--output", png}), 0);
        // The view's settings are stored as text in the PNG under the key velmora:view, and
        // ReadViewSetup must understand them.
        const QString words = QImage(png).text(QStringLiteral("velmora:view"));
        const std::optional<velmora::ShownView> recorded = velmora::ReadViewSetup(words.toStdString());
        QVERIFY(recorded);
        // The file is opened from code, not through the dialog.
        Actions(*window).Open(png);
        QVERIFY(Opened(*window));
        QCOMPARE(Box(*window, "textBox1")->text(), QStringLiteral("90"));
        QVERIFY(window->Panel().ShownView() == recorded->view);
        // The recorded mode is optional, so the last press is checked only when a mode was stored.
        if (recorded->mode) {
            QCOMPARE(window->Panel().LastPress()->mode, *recorded->mode);
        }
        auto* checked = window->findChild<QAction*>(entry);
        QVERIFY(checked != nullptr && checked->isChecked());
        // Each overlay entry is checked exactly when its name occurs in the stored text.
        for (const char* overlay : {"mesh", "normals", "light", "brightest"}) {
            auto* action = window->findChild<QAction*>(QStringLiteral("overlay_") + QString::fromLatin1(overlay));
            QCOMPARE(action->isChecked(), words.contains(QString::fromLatin1(overlay)));
        }
        QCOMPARE(window->Status().Message(), QStringLiteral("Opened view.png, shown as it was saved: %1.").arg(words));
        // Exporting again stores the same view text, so the view survives a second round.
        answers.file = Path(QStringLiteral("again.png"));
        Action(*window, QStringLiteral("exportPicture"))->trigger();
        QCOMPARE(answers.warnings, QStringList());
        QCOMPARE(QImage(answers.file).text(QStringLiteral("velmora:view")), words);
        // Only for the difference view are the pixels compared with velmora-render's picture.
        if (entry == QStringLiteral("view_diff")) {
            QCOMPARE(window->Panel().Picture().convertToFormat(QImage::Format_RGB32), Pixels(png));
        }
    }

    // A view the window cannot draw again is named in the status line, and
    // the press's own picture shown.
    void aViewNotDrawnAgainIsSaid() {
        Answers answers;
        auto window = Window(answers);
        velmora::Setup setup;
        setup.texts.Set("r", "80");
        setup.mode = Mode::Gouraud;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString png = Path(QStringLiteral("later.png"));
        // WritePicture gives an error only on failure. An empty optional means the PNG was
        // written, with this setup and a view text the window cannot draw.
        QVERIFY(!velmora::WritePicture(png, "png", picture, setup, "sepia of gouraud").has_value());
        Actions(*window).Open(png);
        QVERIFY(Opened(*window));
        // The setup's mode is pressed, the view goes back to default settings, and the status
        // names the view that was not drawn.
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Gouraud);
        QVERIFY(window->Panel().ShownView() == velmora::ViewSettings{});
        QCOMPARE(window->Status().Message(),
                 QStringLiteral("Opened later.png: it showed the view \"sepia of gouraud\", which cannot be drawn "
                                "again; its press's own picture is drawn."));
    }

    void droppedFileOpens() {
        QFETCH(QString, target);
        Answers answers;
        auto window = Window(answers);
        const QString file = Path(QStringLiteral("dropped.velmora"));
        WriteFile(file, "mode = flat\nr = 90\n");
        QWidget* on = window->Panel().findChild<QWidget*>(target);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(QUrl::fromLocalFile(file).toString());
        // A drag must be accepted on entry before the drop; the data carries the file both as a
        // URL and as text.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &drop);
        // Opened waits for the read and for the press it starts.
        QVERIFY(Opened(*window));
        QVERIFY(drop.isAccepted());
        QCOMPARE(Box(*window, "textBox1")->text(), QStringLiteral("90"));
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Flat);
    }

    // A file that is slow to read keeps nothing waiting: the window draws
    // meanwhile, a file opened after it overtakes it, and its late answer
    // changes nothing.
    void aSlowFileNeverHoldsTheWindow() {
        Answers answers;
        auto window = Window(answers);
        const QString slow = Path(QStringLiteral("slow.velmora"));
        const QString quick = Path(QStringLiteral("quick.velmora"));
        WriteFile(slow, "mode = flat\nr = 90\n");
        WriteFile(quick, "mode = gouraud\nr = 80\n");
        std::promise<void> release;
        const auto done = std::make_shared<std::atomic<bool>>(false);
        // The slow file's read waits for release; quick.velmora is read at once.
        Actions(*window).SetFileReader(SlowReader(slow, release.get_future().share(), done));
        const QString before = Box(*window, "textBox1")->text();

        answers.file = slow;
        // trigger returns while the read waits, so the box is unchanged and the window can still
        // draw a Phong press meanwhile.
        Action(*window, QStringLiteral("openSetup"))->trigger();
        QCOMPARE(Box(*window, "textBox1")->text(), before);
        window->Panel().PressButton(Mode::Phong);
        QVERIFY(Drawn(*window));
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Phong);
        QVERIFY(Actions(*window).Reading());

        answers.file = quick;
        // A second open, of the quick file, finishes first and is applied.
        Action(*window, QStringLiteral("openSetup"))->trigger();
        QVERIFY(Opened(*window));
        QCOMPARE(Box(*window, "textBox1")->text(), QStringLiteral("80"));
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Gouraud);

        // Releasing the promise lets the slow read finish. done shows that it ended, and qWait
        // gives its late answer a turn on the window's thread. That answer's r = 90 and flat mode
        // must not replace the newer file's, and no warning may appear.
        release.set_value();
        QTRY_VERIFY(done->load());
        QTest::qWait(50);  // the late answer's turn on the window's thread
        QVERIFY(Drawn(*window));
        QCOMPARE(Box(*window, "textBox1")->text(), QStringLiteral("80"));
        QCOMPARE(window->Panel().LastPress()->mode, Mode::Gouraud);
        QCOMPARE(answers.warnings, QStringList());
    }

    // Closing the window while a file is read waits for no read.
    void closingWaitsForNoFileBeingRead() {
        Answers answers;
        auto window = Window(answers);
        const QString slow = Path(QStringLiteral("slow.velmora"));
        WriteFile(slow, "r = 90\n");
        std::promise<void> release;
        const auto done = std::make_shared<std::atomic<bool>>(false);
        Actions(*window).SetFileReader(SlowReader(slow, release.get_future().share(), done));
        answers.file = slow;
        Action(*window, QStringLiteral("openSetup"))->trigger();
        // The window is destroyed while the read waits for release; done still being false shows
        // that the destruction did not wait for it.
        window.reset();
        QVERIFY(!done->load());
        // The read ends after the window is gone, and answers no one.
        release.set_value();
        // The read then ends with no window left; the slot passes if that late answer goes
        // nowhere.
        QTRY_VERIFY(done->load());
        QTest::qWait(50);
    }

    void lessonsFillTheBoxesAndDrawTheirMode() {
        Answers answers;
        auto window = Window(answers);
        window->show();
        // The shipped lessons are the *.velmora files in the VELMORA_LESSONS folder; the Lessons
        // menu names each action "lesson:" followed by the file name.
        QStringList shipped = QDir(QStringLiteral(VELMORA_LESSONS)).entryList({QStringLiteral("*.velmora")});
        QStringList offered;
        for (QAction* action : window->Menu(QStringLiteral("&Lessons")).actions()) {
            offered << action->objectName().mid(QStringLiteral("lesson:").size());
        }
        // In teaching order: the terms of the model first, then the modes,
        // the exponent, and the surprises.
        QCOMPARE(offered, QStringList({"ambient-only.velmora", "flat-facets-on-a-coarse-mesh.velmora",
                                       "gouraud-loses-the-highlight.velmora", "low-exponent-broad-highlight.velmora",
                                       "high-exponent-small-highlight.velmora", "light-behind-the-sphere.velmora",
                                       "specular-on-the-lit-side-only.velmora", "blinn-phong-broadens-the-highlight.velmora",
                                       "blinn-phong-at-four-times-the-exponent.velmora",
                                       "extrapolated-rows-on-a-dense-mesh.velmora"}));
        // Once sorted, the offered list equals the folder's listing: every shipped lesson is
        // offered once, and nothing else is.
        QStringList sorted = offered;
        sorted.sort();
        QCOMPARE(sorted, shipped);
        velmora::LessonPane& pane = window->Lesson();
        // The lesson pane stays hidden until a lesson is chosen.
        QVERIFY(!pane.isVisible());
        for (const QString& file : shipped) {
            const QString path = QDir(QStringLiteral(VELMORA_LESSONS)).filePath(file);
            // std::get throws if a shipped lesson is refused.
            const velmora::Setup lesson = std::get<velmora::Setup>(velmora::LoadSetup(path));
            // OddTexts go in first, so the lesson must replace every box, not only those it names.
            window->Panel().SetTexts(OddTexts());
            Action(*window, QStringLiteral("lesson:") + file)->trigger();
            QVERIFY(Drawn(*window));
            QVERIFY2(window->Panel().Texts() == lesson.texts, qPrintable(file));
            // Every shipped lesson is expected to name a mode, and its press is drawn.
            QCOMPARE(window->Panel().LastPress()->mode, *lesson.mode);
            // The whole description and every step, in the pane beside the
            // panel, never over it, also while the pointer is on the picture.
            QVERIFY(pane.isVisible());
            QCOMPARE(pane.Description(), QString::fromStdString(lesson.description));
            // Every lesson has steps, which StepsOf splits for the pane.
            QVERIFY2(!lesson.steps.empty(), qPrintable(file));
            QCOMPARE(pane.Steps(), velmora::StepsOf(QString::fromStdString(lesson.steps)));
            // (On the small offscreen screen the panel scrolls beside it.)
            QVERIFY(!pane.isFloating());
            QVERIFY(!pane.geometry().intersects(window->centralWidget()->geometry()));
            // The picture area keeps its place and size in the panel while the pane is open.
            QCOMPARE(window->Panel().PictureArea().geometry(), QRect(8, 8, 624, 544));
            // An Enter event on the picture must not hide the pane; Leave then restores the state
            // for the next lesson.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&window->Panel().PictureArea(), &enter);
            QVERIFY(pane.isVisible());
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&window->Panel().PictureArea(), &leave);
            const QString png = Path(file + QStringLiteral(".png"));
            // velmora-render on the lesson file must draw the same pixels as the window.
            QCOMPARE(Render({QStringLiteral("--setup"), path, QStringLiteral("--output"), png}), 0);
            QCOMPARE(window->Panel().Picture(), Pixels(png));
        }
        // The lesson ends with a reset.
        Action(*window, QStringLiteral("resetAll"))->trigger();
        QVERIFY(!pane.isVisible());
    }

    void resetsPutDefaultTextsBack() {
        Answers answers;
        auto window = Window(answers);
        window->Panel().SetTexts(OddTexts());

        // A box's own context menu.
        QLineEdit* ks = Box(*window, "textBox18");
        // A context menu event builds the box's own menu, whose resetThisBox action is then found
        // among the box's children.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), ks->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(ks, &menuEvent);
        auto* reset = ks->findChild<QAction*>(QStringLiteral("resetThisBox"));
        QVERIFY(reset != nullptr);
        reset->trigger();
        // The menu may be open as a popup; closing it keeps it from taking later events.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        // 0,2 is the default for ks.
        QCOMPARE(ks->text(), QStringLiteral("0,2"));

        // The Edit menu, for the box the keyboard is in.
        QLineEdit* h = Box(*window, "textBox22");
        h->setFocus();
        // resetBox acts on the box with focus; 3 is h's default.
        Action(*window, QStringLiteral("resetBox"))->trigger();
        QCOMPARE(h->text(), QStringLiteral("3"));
        TextTable expected = OddTexts();
        expected.Set("ks", "0,2");
        expected.Set("h", "3");
        // Only the two reset boxes changed; the others keep OddTexts.
        QVERIFY(window->Panel().Texts() == expected);

        Action(*window, QStringLiteral("resetAll"))->trigger();
        // A default TextTable holds every default text.
        QVERIFY(window->Panel().Texts() == TextTable());
    }

    // A reset is an edit like typing: with live redraw the mode on screen is
    // drawn again from the default texts.
    void resetRedrawsTheModeOnScreen() {
        Answers answers;
        auto window = Window(answers);
        window->Panel().PressButton(Mode::Phong);
        QVERIFY(Drawn(*window));
        const QImage defaults = window->Panel().Picture();
        QLineEdit* h = Box(*window, "textBox22");
        h->selectAll();
        // Typing counts as an edit, so the Phong press is redrawn from h = 50 and differs from the
        // default picture.
        QTest::keyClicks(h, QStringLiteral("50"));
        QVERIFY(Drawn(*window));
        QCOMPARE(window->Panel().LastPress()->texts.Text("h"), std::string("50"));
        QVERIFY(window->Panel().Picture() != defaults);

        h->setFocus();
        // Resetting h with focus back in it redraws with 3, which gives the default picture
        // exactly, and the picture is not stale.
        Action(*window, QStringLiteral("resetBox"))->trigger();
        QVERIFY(Drawn(*window));
        QCOMPARE(window->Panel().LastPress()->texts.Text("h"), std::string("3"));
        QCOMPARE(window->Panel().Picture(), defaults);
        QVERIFY(!window->Panel().PictureStale());
    }

    void copiesThePictureAndACommandThatRedrawsIt() {
        Answers answers;
        auto window = Window(answers);
        TextTable texts = OddTexts();
        // The wireframe reads only r, m and n: a text the shell must not
        // touch can stand in another box.
        texts.Set("lz", "it's \"odd\" $HOME `pwd` \\ ; *");
        window->Panel().SetTexts(texts);
        window->Panel().PressButton(Mode::Wireframe);
        QVERIFY(Drawn(*window));
        QCOMPARE(window->Panel().Message(), QString());

        Box(*window, "textBox2")->setFocus();
        // Ctrl+Shift+C, with focus in a box, puts the picture on the clipboard.
        Keys(*window, Qt::CTRL | Qt::SHIFT | Qt::Key_C);
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), window->Panel().Picture());

        // The copied command names the mode and the non-default texts with --set; ly holds its
        // default of 300 here and is left out.
        Action(*window, QStringLiteral("copyCommand"))->trigger();
        QString command = QApplication::clipboard()->text();
        QVERIFY2(command.startsWith(QStringLiteral("velmora-render --mode wireframe --set ")), qPrintable(command));
        QVERIFY2(!command.contains(QStringLiteral("ly=")), qPrintable(command));  // a default is left out
        // The program's name is replaced by the built program's path, and the command is run by
        // /bin/sh in the test folder. The saved setup's texts, lz's included, therefore match only
        // if the shell passed every --set text through unchanged.
        command.replace(0, QStringLiteral("velmora-render").size(), QStringLiteral(VELMORA_RENDER));
        QProcess shell;
        shell.setWorkingDirectory(dir_.path());
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), command + QStringLiteral(" --save-setup s.velmora")});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        // The picture lands as velmora.png in the working folder, and the setup saved by
        // --save-setup must hold every text.
        QCOMPARE(Pixels(Path(QStringLiteral("velmora.png"))), window->Panel().Picture());
        auto saved = velmora::LoadSetup(Path(QStringLiteral("s.velmora")));
        QVERIFY(std::holds_alternative<velmora::Setup>(saved));
        QVERIFY(std::get<velmora::Setup>(saved).texts == texts);
    }

    // A setup's model is chosen in the Model menu, drawn, copied as a
    // command and saved again.
    void theModelTravelsWithTheSetup() {
        // Written inside a block so the file is closed before the window reads it.
        const QString file = Path(QStringLiteral("model.velmora"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("mode = gouraud\nreflection = blinn-phong\nspecular = lit-side\n");
        }
        Answers answers;
        auto window = Window(answers);
        answers.file = file;
        Action(*window, QStringLiteral("openSetup"))->trigger();
        QVERIFY(Opened(*window));
        // The Model menu's entries are checked for the file's choices.
        QMenu& menu = window->Menu(QStringLiteral("&Model"));
        QVERIFY(menu.findChild<QAction*>(QStringLiteral("reflection-blinn-phong"))->isChecked());
        QVERIFY(menu.findChild<QAction*>(QStringLiteral("specular-lit-side"))->isChecked());

        Action(*window, QStringLiteral("copyCommand"))->trigger();
        QString command = QApplication::clipboard()->text();
        // Every box holds its default, so the command has no --set; it names the mode, the model
        // choices and the output file.
        QCOMPARE(command, QStringLiteral("velmora-render --mode gouraud --reflection blinn-phong --specular lit-side "
                                         "--output velmora.png"));
        command.replace(0, QStringLiteral("velmora-render").size(), QStringLiteral(VELMORA_RENDER));
        QProcess shell;
        shell.setWorkingDirectory(dir_.path());
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(Pixels(Path(QStringLiteral("velmora.png"))), window->Panel().Picture());

        // Saved again and read back, the model is the one that was opened.
        answers.file = Path(QStringLiteral("again.velmora"));
        Action(*window, QStringLiteral("saveSetup"))->trigger();
        auto saved = velmora::LoadSetup(answers.file);
        QVERIFY(std::holds_alternative<velmora::Setup>(saved));
        QVERIFY(std::get<velmora::Setup>(saved).model ==
                (velmora::LightingModel{velmora::ReflectionModel::BlinnPhong, velmora::SpecularSide::LitSide}));
    }

    void lastFolderIsRemembered() {
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("class/week1")));
        const QString folder = Path(QStringLiteral("class/week1"));
        {
            Answers answers;
            auto window = Window(answers);
            answers.file = folder + QStringLiteral("/lesson.velmora");
            // A save into class/week1 makes that the folder to start in.
            Action(*window, QStringLiteral("saveSetup"))->trigger();
            answers.file.clear();  // cancelled: remembers nothing
            Action(*window, QStringLiteral("exportPicture"))->trigger();
            Action(*window, QStringLiteral("openSetup"))->trigger();
            // Three questions are asked. The first starts wherever the window began; the export
            // after the save and the open after the cancelled export both start in class/week1.
            QCOMPARE(answers.folders.size(), 3);
            QCOMPARE(answers.folders.at(1), folder);
            QCOMPARE(answers.folders.at(2), folder);
        }
        // A new window, made after the first one is destroyed, starts its first question in the
        // same folder, so the folder outlives the window.
        Answers later;
        auto window = Window(later);
        Action(*window, QStringLiteral("openSetup"))->trigger();
        QCOMPARE(later.folders, QStringList{folder});
    }

    void helpListsShortcutsAndVersions() {
        Answers answers;
        auto window = Window(answers);
        // The shortcuts dialog is answered into title and information.
        Action(*window, QStringLiteral("shortcuts"))->trigger();
        QCOMPARE(answers.title, QStringLiteral("Keyboard shortcuts"));
        for (const char* words : {"Ctrl+O", "Open setup", "Ctrl+S", "Ctrl+E", "Ctrl+Shift+C", "Copy picture", "Ctrl+Q",
                                  "Alt+P", "Enter", "Tab"}) {
            QVERIFY2(answers.information.contains(QString::fromLatin1(words)), words);
        }
        // About replaces information with the program's version and Qt's.
        Action(*window, QStringLiteral("about"))->trigger();
        // fromUtf8 is given both data and size, so no terminating NUL is needed.
        const QString version = QString::fromUtf8(velmora::kVersion.data(), qsizetype(velmora::kVersion.size()));
        QVERIFY(answers.information.contains(QStringLiteral("Velmora ") + version));
        QVERIFY(answers.information.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    }

    void quitClosesTheWindow() {
        Answers answers;
        auto window = Window(answers);
        Box(*window, "textBox5")->setFocus();
        // Ctrl+Q from inside a box hides the window.
        Keys(*window, Qt::CTRL | Qt::Key_Q);
        QVERIFY(!window->isVisible());
    }

    void startUpArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");  // -1: nothing drawn
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("warning");
        // Files written here, in the data function, exist when each row runs; broken.velmora gives
        // r twice.
        const QString lesson = Path(QStringLiteral("start.velmora"));
        WriteFile(lesson, "mode = gouraud\nr = 80\nh = 9\n");
        const QString broken = Path(QStringLiteral("broken.velmora"));
        WriteFile(broken, "r = 80\nr = 90\n");
        // 150 is r's default, seen whenever no setup or --set changes it.
        QTest::newRow("nothing") << QStringList{} << -1 << "150" << "";
        QTest::newRow("mode alone") << QStringList{"--mode", "flat"} << int(Mode::Flat) << "150" << "";
        QTest::newRow("setup names the mode") << QStringList{"--setup", lesson} << int(Mode::Gouraud) << "80" << "";
        QTest::newRow("file without --setup") << QStringList{lesson} << int(Mode::Gouraud) << "80" << "";
        // --set applies after the setup even when it comes first on the line.
        QTest::newRow("--set after the setup")
            << QStringList{"--set", "r=70", "--setup", lesson} << int(Mode::Gouraud) << "70" << "";
        QTest::newRow("--mode over the setup's")
            << QStringList{lesson, "--mode", "wireframe"} << int(Mode::Wireframe) << "80" << "";
        // A picture of a view opens in its view, of the mode given, if any.
        const QString view = Path(QStringLiteral("start-view.png"));
        // A picture drawn in the specular view, with r = 80 and Gouraud.
        QCOMPARE(Render({"--mode", "gouraud", "--view", "specular", "--set", "r=80", "--output", view}), 0);
        QTest::newRow("view picture") << QStringList{view} << int(Mode::Gouraud) << "80" << "";
        QTest::newRow("--mode over a view picture's")
            << QStringList{view, "--mode", "phong"} << int(Mode::Phong) << "80" << "";
        QTest::newRow("texts without a mode") << QStringList{"--set", "r=60"} << -1 << "60" << "";
        // A refused setup leaves the defaults and draws nothing, even with --mode given, and warns
        // with the file and line.
        QTest::newRow("refused setup") << QStringList{"--setup", broken, "--mode", "phong"} << -1 << "150"
                                       << broken + ":2: r (textBox1) is given twice";
    }

    void startUpArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, radius);
        QFETCH(QString, warning);
        // The list starts with the program name, as an argument vector does; each row must parse
        // as Open.
        const velmora::StartChoice start = velmora::ParseWindowCommandLine(QStringList{"velmora"} + arguments);
        QCOMPARE(int(start.outcome), int(velmora::StartChoice::Outcome::Open));
        Answers answers;
        auto window = Window(answers);
        // StartWith applies the choice to the window, and Drawn then waits for any press it
        // started.
        velmora::StartWith(*window, start);
        QVERIFY(Drawn(*window));
        QCOMPARE(Box(*window, "textBox1")->text(), radius);
        QCOMPARE(window->Panel().LastPress() != nullptr, mode >= 0);
        if (mode >= 0) {
            QCOMPARE(int(window->Panel().LastPress()->mode), mode);
        }
        // Only rows whose tag contains "view picture" show the specular view, and both view rows
        // do; every other row shows the press's own picture.
        QCOMPARE(window->Panel().ShownView().kind,
                 QString(QTest::currentDataTag()).contains(QStringLiteral("view picture")) ? velmora::ViewKind::Specular
                                                                                          : velmora::ViewKind::Press);
        QCOMPARE(answers.warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QVERIFY2(answers.warnings.first().startsWith(warning), qPrintable(answers.warnings.first()));
        }
    }

    void startUpUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("words");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("unknown box") << QStringList{"--set", "radius=3"} << "--set \"radius=3\"";
        QTest::newRow("unknown mode") << QStringList{"--mode", "sepia"} << "unknown mode \"sepia\"";
        QTest::newRow("two setups") << QStringList{"a.velmora", "--setup", "b.velmora"} << "one setup at a time";
    }

    void startUpUsageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, words);
        // Usage errors are found while parsing, before any window exists; the text must hold the
        // row's words.
        const velmora::StartChoice start = velmora::ParseWindowCommandLine(QStringList{"velmora"} + arguments);
        QCOMPARE(int(start.outcome), int(velmora::StartChoice::Outcome::UsageError));
        QVERIFY2(start.text.contains(words), qPrintable(start.text));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots in order; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SetupsWindowTest)
#include "setups_window_test.moc"
