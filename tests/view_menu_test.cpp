// The View menu of the window on the offscreen platform, chosen as a user
// chooses it, against what velmora-render writes for the same view.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/Inspector.h"
#include "window/PictureBox.h"
#include "window/PixelProbe.h"
#include "desktop/RepeatPixels.h"
#include "views/Views.h"

using velmora::Form1;
using velmora::MainWindow;

// Drives the View and Model menus of a MainWindow as a user would, by triggering actions and
// clicking panel buttons, then compares the panel's picture with the PNG that the program at
// VELMORA_RENDER writes for the matching arguments. Helpers find actions by object name, wait
// after each press until the panel is no longer Busy, and fill in and accept the series dialog.
// Each test slot builds its own window, so no menu state carries from one slot to the next. The
// last test copies the command the window offers, runs it through /bin/sh with the renderer's
// directory at the front of PATH, and checks the file it writes against the shown picture passed
// through RepeatPixels.
class ViewMenuTest : public QObject {
    Q_OBJECT

private:
    // The picture velmora-render writes with these arguments.
    QImage Rendered(QStringList arguments) {
        // Every call writes the same view.png in dir_, so each call replaces the previous picture;
        // a returned QImage holds its own pixels and is unaffected.
        const QString png = dir_.filePath(QStringLiteral("view.png"));
        // The output path is appended here, so callers pass only the view, mode, model and overlay
        // arguments.
        arguments << QStringLiteral("--output") << png;
        // QProcess::execute blocks until the renderer exits, so the file is complete before it is
        // read; the exit code is not looked at.
        QProcess::execute(QStringLiteral(VELMORA_RENDER), arguments);
        // QImage equality also compares formats, so both sides of each comparison are brought to
        // RGB32.
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

    // The View menu is searched first, then each QMenu below it, so entries inside submenus are
    // also found by their object name.
    QAction* Entry(MainWindow& window, const QString& name) {
        auto* action = window.Menu(QStringLiteral("&View")).findChild<QAction*>(name);
        if (action == nullptr) {
            // Entries of the submenu are its children.
            for (auto* menu : window.Menu(QStringLiteral("&View")).findChildren<QMenu*>()) {
                if ((action = menu->findChild<QAction*>(name)) != nullptr) {
                    break;
                }
            }
        }
        if (action == nullptr) {
            // qFatal ends the whole test run, not only the current slot, so a renamed entry stops
            // every later test as well.
            qFatal("no entry %s", qPrintable(name));
        }
        return action;
    }

    // Presses run off the GUI thread: waits for the picture asked for.
    void Settle(MainWindow& window) {
        // qWaitFor keeps processing events while it polls Busy, for at most 10000 ms; the QVERIFY
        // records a failure and returns from Settle only.
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 10000));
    }

    void Click(MainWindow& window, const char* button) {
        // Buttons are found by object name, such as "button4", anywhere under the panel; the click
        // lands at the button's centre, and Settle then waits for the picture it asked for.
        QTest::mouseClick(window.Panel().findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
        Settle(window);
    }

    void Choose(MainWindow& window, const QString& entry) {
        // trigger() activates the action without opening the menu; on a checkable entry it also
        // flips the check, which is why choosing an overlay twice removes it again.
        Entry(window, entry)->trigger();
        Settle(window);
    }

    // The dialog View ▸ Series… opens.
    QDialog* SeriesDialog(MainWindow& window) {
        // One closed before may still wait to be deleted.
        for (auto* dialog : window.findChildren<QDialog*>(QStringLiteral("seriesDialog"))) {
            // Only a visible dialog counts, so nullptr after OK means the dialog closed, and
            // non-null means it is still open.
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Chooses View ▸ Series…, and in its dialog `name` (a box's short name,
    // reflection or specular) with `values`, then OK.
    void AnswerSeries(MainWindow& window, const QString& name, const QString& values) {
        // The dialog is looked up right after trigger() returns, which requires that the entry
        // opens it without blocking in its own event loop.
        Entry(window, QStringLiteral("view_series"))->trigger();
        QDialog* dialog = SeriesDialog(window);
        QVERIFY(dialog != nullptr);
        auto* names = dialog->findChild<QComboBox*>(QStringLiteral("seriesName"));
        // findData matches the item's data, not its shown text; an unknown name gives -1, which
        // the next check rejects.
        names->setCurrentIndex(names->findData(name));
        QVERIFY(names->currentIndex() >= 0);
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("seriesValues"));
        // The box is emptied and then typed into key by key, as a user would do it, rather than
        // set in one go.
        typed->clear();
        QTest::keyClicks(typed, values);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // OK applies the series and starts drawing, so Settle waits for the series picture before
        // the caller inspects it.
        Settle(window);
    }

    // The panel's status line, which the tests match by prefix, suffix or substring, since it also
    // carries the measured drawing time.
    QString Status(MainWindow& window) { return window.Panel().Status(); }

    // Lives as long as the test object, so every Rendered call in every slot shares this one
    // directory.
    QTemporaryDir dir_;

    // Searches only the Model menu, with no submenu fallback, and ends the run in the same way as
    // Entry when a name is missing.
    QAction* ModelEntry(MainWindow& window, const QString& name) {
        auto* action = window.Menu(QStringLiteral("&Model")).findChild<QAction*>(name);
        if (action == nullptr) {
            qFatal("no entry %s", qPrintable(name));
        }
        return action;
    }

private slots:
    // The Model menu lights every later press and every view with its
    // choice, as velmora-render's --reflection and --specular do.
    void theModelMenuLightsThePressAndItsViews() {
        MainWindow window;
        // Before any choice, Phong reflection and specular light on every side are the checked
        // defaults.
        QVERIFY(ModelEntry(window, QStringLiteral("reflection-phong"))->isChecked());
        QVERIFY(ModelEntry(window, QStringLiteral("specular-always"))->isChecked());
        // button4 is the press that matches "--mode phong" in the expected command below.
        Click(window, "button4");
        ModelEntry(window, QStringLiteral("reflection-blinn-phong"))->trigger();
        Settle(window);
        ModelEntry(window, QStringLiteral("specular-lit-side"))->trigger();
        Settle(window);
        // These four arguments are appended to each expected command while the Blinn-Phong and
        // lit-side choices stay in force.
        const QStringList model = {QStringLiteral("--reflection"), QStringLiteral("blinn-phong"),
                                   QStringLiteral("--specular"), QStringLiteral("lit-side")};
        QCOMPARE(window.Panel().Picture(), Rendered(QStringList{QStringLiteral("--mode"), QStringLiteral("phong")} + model));
        QVERIFY2(Status(window).endsWith(QStringLiteral("; lit by Blinn-Phong, specular on the lit side only")),
                 qPrintable(Status(window)));
        // Changing the view keeps the model choice, so the grid is also expected with the model
        // arguments.
        Choose(window, QStringLiteral("view_grid"));
        QCOMPARE(window.Panel().Picture(), Rendered(QStringList{QStringLiteral("--view"), QStringLiteral("grid")} + model));
        QVERIFY2(Status(window).contains(QStringLiteral("lit by Blinn-Phong")), qPrintable(Status(window)));
        // A series of the reflection model is lit by each of its values: the
        // status line names only the choice its pictures share.
        AnswerSeries(window, QStringLiteral("reflection"), QStringLiteral("phong,blinn-phong"));
        // With the reflection varied, the status line names only the specular choice, directly
        // after the drawing time in ms.
        QVERIFY2(Status(window).endsWith(QStringLiteral(" ms; specular light on the lit side only")),
                 qPrintable(Status(window)));
        // With the specular choice varied instead, only the reflection choice, Blinn-Phong, is
        // left to name.
        AnswerSeries(window, QStringLiteral("specular"), QStringLiteral("always,lit-side"));
        QVERIFY2(Status(window).endsWith(QStringLiteral("; lit by Blinn-Phong")), qPrintable(Status(window)));
        Choose(window, QStringLiteral("view_grid"));
        // Both triggers run before one Settle, so only the last picture is waited for.
        ModelEntry(window, QStringLiteral("reflection-phong"))->trigger();
        ModelEntry(window, QStringLiteral("specular-always"))->trigger();
        Settle(window);
        // With the defaults chosen again, the expected command carries no model flags at all.
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("grid")}));
    }

    void everyViewAndOverlayHasAnEntry() {
        MainWindow window;
        // Each row of kViewTable must have an entry named "view_" plus its name, titled with its
        // title; only rows of kind Press start checked.
        for (const velmora::ViewInfo& info : velmora::kViewTable) {
            QAction* entry = Entry(window, QStringLiteral("view_") + QString::fromUtf8(info.name.data(), info.name.size()));
            QCOMPARE(entry->text(), QString::fromUtf8(info.title.data(), info.title.size()));
            QCOMPARE(entry->isChecked(), info.kind == velmora::ViewKind::Press);
        }
        for (const velmora::OverlayInfo& info : velmora::kOverlayTable) {
            QVERIFY(!Entry(window, QStringLiteral("overlay_") + QString::fromUtf8(info.name.data(), info.name.size()))
                         ->isChecked());
        }
        // The difference defaults to gouraud against phong at gain 16; later tests rely on this,
        // for example the expected "--diff gouraud,phong".
        QVERIFY(Entry(window, QStringLiteral("diff_first_gouraud"))->isChecked());
        QVERIFY(Entry(window, QStringLiteral("diff_second_phong"))->isChecked());
        QVERIFY(Entry(window, QStringLiteral("gain_16"))->isChecked());
    }

    void gridShowsAllFourModesAtOnce() {
        MainWindow window;
        window.show();
        Choose(window, QStringLiteral("view_grid"));
        // The grid needs no press beforehand: it is compared right after the entry is chosen.
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("grid")}));
        QVERIFY(Status(window).startsWith(QStringLiteral("All four modes")));
        QVERIFY(Status(window).contains(QStringLiteral("; made in ")));
        // The picture area shows it whole, at half size.
        const QImage shown = window.Panel().findChild<QWidget*>(QStringLiteral("pictureBox1"))->grab().toImage();
        // One press picture is 624 by 544, as another test checks, so the 2 by 2 grid is 1248 by
        // 1088, and at half size it fills 624 by 544 again.
        QCOMPARE(shown.size(), QSize(624, 544));
        // At half size each quadrant is 312 by 272, so (150, 120) lies in the top-left picture and
        // (450, 390) in the bottom-right one.
        QVERIFY(shown.pixel(150, 120) != qRgb(255, 255, 255));  // wireframe, top left
        QVERIFY(shown.pixel(450, 390) != qRgb(255, 255, 255));  // phong, bottom right
    }

    void differenceChoicesShowTheDifference() {
        MainWindow window;
        window.show();
        // button3 is not compared here; only its status and picture after the difference entries
        // are.
        Click(window, "button3");
        // Choosing only the first mode keeps the default second mode, phong, hence "flat,phong"
        // below.
        Choose(window, QStringLiteral("diff_first_flat"));
        // A difference entry also switches the view to the difference, checking its view entry.
        QVERIFY(Entry(window, QStringLiteral("view_diff"))->isChecked());
        QCOMPARE(window.Panel().Picture(),
                 Rendered({QStringLiteral("--diff"), QStringLiteral("flat,phong")}));
        QVERIFY(Status(window).contains(QStringLiteral("flat against phong: ")));
        QVERIFY(Status(window).contains(QStringLiteral("pixels differ")));
        Choose(window, QStringLiteral("gain_64"));
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--diff"), QStringLiteral("flat,phong"),
                                                     QStringLiteral("--gain"), QStringLiteral("64")}));
        // Another button shows the same difference again.
        Click(window, "button1");
        // The difference and its gain survive a press of another button, as the status line shows.
        QVERIFY(Status(window).contains(QStringLiteral("shown 64 times as bright")));
        // One mode against itself under another model.
        Choose(window, QStringLiteral("diff_first_phong"));
        // A model entry for the difference makes the second side use that model, so the same mode
        // can be compared against itself.
        Choose(window, QStringLiteral("diff_model_blinn-phong,lit-side"));
        QCOMPARE(window.Panel().Picture(),
                 Rendered({QStringLiteral("--diff"), QStringLiteral("phong,phong"), QStringLiteral("--diff-model"),
                           QStringLiteral("blinn-phong,lit-side"), QStringLiteral("--gain"), QStringLiteral("64")}));
        QVERIFY2(Status(window).contains(
                     QStringLiteral("phong under Phong against phong under Blinn-Phong, specular on the lit side only: ")),
                 qPrintable(Status(window)));
        Choose(window, QStringLiteral("diff_model_same"));
        // With the same model on both sides, phong against phong has no differing pixels.
        QVERIFY(Status(window).contains(QStringLiteral("phong against phong: 0 pixels differ")));
    }

    // On a difference the brightest overlay marks the largest difference and
    // the menu says so, as it is opened; elsewhere it is the brightest pixel.
    void theBrightestOverlayIsNamedForTheView() {
        MainWindow window;
        window.show();
        QMenu& menu = window.Menu(QStringLiteral("&View"));
        QAction* brightest = Entry(window, QStringLiteral("overlay_brightest"));
        Choose(window, QStringLiteral("view_diff"));
        // The entry's text is set when the menu signals it is about to show, so the signal is
        // emitted directly instead of opening the menu.
        emit menu.aboutToShow();
        QCOMPARE(brightest->text(), QStringLiteral("Largest difference"));
        Choose(window, QStringLiteral("overlay_brightest"));
        // Only the view was chosen, so the difference is the default gouraud against phong.
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--diff"), QStringLiteral("gouraud,phong"),
                                                     QStringLiteral("--overlay"), QStringLiteral("brightest")}));
        QVERIFY2(Status(window).contains(QStringLiteral(" of 255; ")) &&
                     Status(window).contains(QStringLiteral(" pixels painted by one mode only; ")),
                 qPrintable(Status(window)));
        Choose(window, QStringLiteral("view_press"));
        emit menu.aboutToShow();
        QCOMPARE(brightest->text(), QStringLiteral("Brightest pixel"));
    }

    void termViewsShowTheModePressed() {
        MainWindow window;
        window.show();
        Choose(window, QStringLiteral("view_ambient"));
        // A white pixel in the middle shows that nothing is drawn before the first press.
        QCOMPARE(window.Panel().Picture().pixel(300, 250), qRgb(255, 255, 255));  // nothing pressed yet
        QCOMPARE(Status(window), QStringLiteral("Press a button to see its ambient term only"));
        Click(window, "button4");
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("ambient"),
                                                     QStringLiteral("--mode"), QStringLiteral("phong")}));
        Choose(window, QStringLiteral("view_specular"));
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("specular"),
                                                     QStringLiteral("--mode"), QStringLiteral("phong")}));
        // Another button keeps the specular view and changes only the mode; button2 matches
        // "--mode flat".
        Click(window, "button2");
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("specular"),
                                                     QStringLiteral("--mode"), QStringLiteral("flat")}));
        QVERIFY(Status(window).startsWith(QStringLiteral("flat shading: specular term only; made in ")));
        Click(window, "button1");
        // The press of button1 is refused under this view, and the status line says a lit mode is
        // needed.
        QVERIFY(Status(window).contains(QStringLiteral("needs a lit mode")));
        Choose(window, QStringLiteral("view_clipping"));
        Click(window, "button3");
        // The clipping view is chosen before any press of the new mode, and button3 then matches
        // "--mode gouraud".
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("clipping"),
                                                     QStringLiteral("--mode"), QStringLiteral("gouraud")}));
    }

    void overlaysComeAndGo() {
        MainWindow window;
        window.show();
        Click(window, "button4");
        // The picture before any overlay, kept to show that removing both overlays restores it
        // pixel for pixel.
        const QImage plain = window.Panel().Picture();
        Choose(window, QStringLiteral("overlay_mesh"));
        Choose(window, QStringLiteral("overlay_light"));
        // Two overlays are given to the renderer as one comma-separated list.
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--mode"), QStringLiteral("phong"),
                                                     QStringLiteral("--overlay"), QStringLiteral("mesh,light")}));
        Choose(window, QStringLiteral("overlay_mesh"));
        Choose(window, QStringLiteral("overlay_light"));
        QCOMPARE(window.Panel().Picture(), plain);
        QVERIFY(Status(window).startsWith(QStringLiteral("Phong shading: drawn in ")));
    }

    // View ▸ Series… asks what to vary; the picture is velmora-render's series,
    // the status line names it, and the probe reads the picture under the pointer.
    void seriesIsAskedForAndShown() {
        MainWindow window;
        window.show();
        Click(window, "button4");
        // Values that name no series are refused in the dialog, which stays.
        Entry(window, QStringLiteral("view_series"))->trigger();
        QDialog* dialog = SeriesDialog(window);
        QVERIFY(dialog != nullptr);
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("seriesValues"));
        // A single value is refused: a series needs from 2 to 8 values, as the message below says.
        typed->setText(QStringLiteral("3"));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // After a refused OK the same dialog is still visible, and its error label holds the
        // reason.
        QVERIFY(SeriesDialog(window) != nullptr);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("seriesError"))->text(),
                 QStringLiteral("Values for h: give from 2 to 8 values, separated by \",\" (or by \";\" when a value "
                                "has a decimal comma)."));
        // Cancelled, the press's own picture stays, its entry checked.
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(Entry(window, QStringLiteral("view_press"))->isChecked());
        // The press picture keeps its single size of 624 by 544 rather than a series' width.
        QCOMPARE(window.Panel().Picture().size(), QSize(624, 544));

        // Two values, so the series shows two pictures side by side.
        AnswerSeries(window, QStringLiteral("h"), QStringLiteral("3,30"));
        QVERIFY(Entry(window, QStringLiteral("view_series"))->isChecked());
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--mode"), QStringLiteral("phong"),
                                                     QStringLiteral("--view"), QStringLiteral("series"),
                                                     QStringLiteral("--vary"), QStringLiteral("h=3,30")}));
        QVERIFY2(Status(window).startsWith(QStringLiteral("Series of phong: h = 3, 30 from left to right")),
                 qPrintable(Status(window)));
        // The boxes still hold what the panel drew with: nothing is stale.
        QVERIFY(window.Panel().findChild<QWidget*>(QStringLiteral("pictureBox1")) != nullptr);
        // Compared with a default-constructed TextTable.
        QCOMPARE(window.Panel().LastPress()->texts, velmora::TextTable());

        // Shown at half size, each caption is written again at the interface's
        // size: its box's black edge stands at the caption's corner.
        velmora::PictureBox& picture = *window.Panel().findChild<velmora::PictureBox*>(QStringLiteral("pictureBox1"));
        // The series is wider than the picture area, so it is shown at half its size.
        QCOMPARE(picture.Scale().Factor(), 0.5);
        const QImage grabbed = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // One press picture is 624 wide, so x = 624 + 8 lies 8 pixels inside the second picture;
        // FromPicture maps that picture point to a rectangle in the widget.
        const QPoint corner = picture.Scale().FromPicture(QPoint(624 + 8, 8)).topLeft().toPoint();
        QCOMPARE(grabbed.pixel(corner + QPoint(20, 0)), qRgb(0, 0, 0));
        QCOMPARE(grabbed.pixel(corner + QPoint(0, 10)), qRgb(0, 0, 0));

        // The pointer over the second picture reads the press of h = 30 there.
        const QPoint onScreen = picture.Scale().FromPicture(QPoint(624 + 361, 259)).center().toPoint();
        QTest::mouseClick(&picture, Qt::LeftButton, {}, onScreen);
        QVERIFY(window.Probe().InspectorWindow() != nullptr);
        // QTRY_VERIFY2 retries while events are processed, since the inspector fills in after the
        // click.
        QTRY_VERIFY2(window.Probe().InspectorWindow()->windowTitle().contains(
                         QStringLiteral("the picture of h = 30 in the series")),
                     qPrintable(window.Probe().InspectorWindow()->windowTitle()));
        QTRY_VERIFY2(window.Probe().InspectorWindow()->Text().contains(QStringLiteral("^30 = ")),
                     qPrintable(window.Probe().InspectorWindow()->Text()));
        // Moving the pointer, without clicking, updates the probe's status text for the same
        // pixel.
        QTest::mouseMove(&picture, onScreen);
        QTRY_VERIFY2(window.Probe().StatusText().startsWith(QStringLiteral("h = 30 in series h=3,30 of phong:  ")),
                     qPrintable(window.Probe().StatusText()));
    }

    // A series value that does not read is named as the series' value; the
    // box it varies, whose own text reads, keeps its text and loses no focus.
    void aSeriesValueThatDoesNotReadIsNamedAsTheValue() {
        MainWindow window;
        window.show();
        // The series is accepted in the dialog; its value "x" fails only when a press reads it.
        AnswerSeries(window, QStringLiteral("h"), QStringLiteral("3,x"));
        Click(window, "button4");
        QVERIFY2(window.Panel().Message().startsWith(QStringLiteral("h = x in the series: specular exponent: not a "
                                                                     "number: \"x\"")),
                 qPrintable(window.Panel().Message()));
        auto* exponent = window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox22"));
        // The varied box keeps its own text, is not focused and has nothing selected, because its
        // value came from the series.
        QVERIFY(!exponent->hasFocus());
        QCOMPARE(exponent->selectedText(), QString());
        // A box the series does not vary is still the one to mend.
        window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox1"))->setText(QStringLiteral("r"));
        Click(window, "button4");
        QVERIFY2(window.Panel().Message().startsWith(QStringLiteral("sphere radius")), qPrintable(window.Panel().Message()));
    }

    void copyAsCommandRedrawsThePictureShown_data() {
        // Each row chooses entries in order, presses a button, optionally enlarges the stage, and
        // then copies the command.
        QTest::addColumn<QStringList>("entries");  // View menu entries chosen, in order
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("scale");  // the stage's factor beside the panel
        QTest::addColumn<QStringList>("series");  // what the series dialog is answered: name, values
        // One row per view, each pressing button3; the series values use ";" because they have
        // decimal commas, giving the three values 0,2, 0,6 and 1.
        for (const velmora::ViewInfo& info : velmora::kViewTable) {
            QTest::newRow(info.name.data()) << QStringList{QStringLiteral("view_") + QString::fromUtf8(info.name.data(), info.name.size())}
                                            << "button3" << 1 << QStringList{"ks", "0,2;0,6;1"};
        }
        QTest::newRow("difference flat against gouraud, gain 64")
            << QStringList{"diff_first_flat", "diff_second_gouraud", "gain_64"} << "button4" << 1 << QStringList{};
        QTest::newRow("specular with mesh and light") << QStringList{"view_specular", "overlay_mesh", "overlay_light"}
                                                     << "button4" << 1 << QStringList{};
        QTest::newRow("brightest of the grid") << QStringList{"view_grid", "overlay_brightest"} << "button4" << 1
                                               << QStringList{};
        // Scale 2 makes the test resize the window until the stage shows the picture at twice its
        // size.
        QTest::newRow("shown twice as large") << QStringList{"overlay_normals"} << "button2" << 2 << QStringList{};
        QTest::newRow("series of the model with the mesh")
            << QStringList{"view_series", "overlay_mesh"} << "button4" << 1
            << QStringList{"reflection", "blinn-phong,phong"};
    }

    // Copy as command, run in a shell, writes the picture on screen.
    void copyAsCommandRedrawsThePictureShown() {
        QFETCH(QStringList, entries);
        QFETCH(QString, button);
        QFETCH(int, scale);
        QFETCH(QStringList, series);
        MainWindow window;
        window.show();
        // Texts the command must carry: a comma decimal and a text with blanks.
        window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox22"))->setText(QStringLiteral(" 7"));
        window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox7"))->setText(QStringLiteral("0,7"));
        for (const QString& entry : entries) {
            // The series entry needs the dialog answered, so it goes through AnswerSeries, which
            // uses the row's name and values; every other entry is simply chosen.
            if (entry == QStringLiteral("view_series")) {
                AnswerSeries(window, series[0], series[1]);
            } else {
                Choose(window, entry);
            }
        }
        Click(window, qPrintable(button));
        if (scale > 1) {
            // The window is widened to 1300 beyond the panel and made 1250 tall, and QTRY_COMPARE
            // waits until the stage's factor has reached the row's scale.
            window.resize(window.Panel().width() + 1300, 1250);
            QTRY_COMPARE(window.Stage().Scale().Factor(), double(scale));
        }
        // The copy action is found anywhere in the window, not only in the View menu.
        window.findChild<QAction*>(QStringLiteral("copyCommand"))->trigger();
        const QString command = QApplication::clipboard()->text();
        QVERIFY2(command.startsWith(QStringLiteral("velmora-render ")), qPrintable(command));
        QTemporaryDir run;
        QProcess shell;
        // The command writes velmora.png into its working directory, so each run gets a fresh
        // temporary one to read it from.
        shell.setWorkingDirectory(run.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The renderer's directory goes first on PATH, joined with ':' as on Unix, so the plain
        // name "velmora-render" in the command finds the built program.
        environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(VELMORA_RENDER)).absolutePath() +
                                                       QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        QVERIFY(shell.waitForFinished(30000));
        // On failure the message shows the command and the shell's standard error.
        QVERIFY2(shell.exitCode() == 0, qPrintable(command + QLatin1Char('\n') + shell.readAllStandardError()));
        const QImage written = QImage(run.filePath(QStringLiteral("velmora.png"))).convertToFormat(QImage::Format_RGB32);
        // The panel's picture passed through RepeatPixels at the row's scale, with both sides in
        // RGB32, is what the command must have written.
        const QImage shown = velmora::RepeatPixels(window.Panel().Picture(), scale).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(written == shown, qPrintable(command));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the private slots in
// order, feeding each _data slot's rows to its test; the moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(ViewMenuTest)
#include "view_menu_test.moc"
