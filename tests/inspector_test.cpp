// Explaining pixels in the window, on the offscreen platform: the status
// line on hover, the Inspector on click, the arrow keys, new presses and
// colour errors.
#include "window/Inspector.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/PictureBox.h"
#include "window/PixelProbe.h"
#include "window/ProbeWorker.h"
#include "window/SpecularPlot.h"
#include "views/Views.h"

using velmora::Form1;
using velmora::MainWindow;
using velmora::PictureBox;

// Qt Test runs each private slot as a test, in declaration order, with a fresh MainWindow in each.
// button4, button3, button2 and button1 press phong, gouraud, flat and wireframe, as the titles
// and colours checked below show.
class InspectorTest : public QObject {
    Q_OBJECT

private:
    // Clicks a button and waits for its picture: presses run off the GUI thread.
    static void Press(MainWindow& window, const char* button) {
        QTest::mouseClick(window.Panel().findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        // Busy turns false once the press has finished; 20000 ms is the longest wait.
        if (!QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000)) {
            // qFatal ends the whole run; a QVERIFY here would return only from this helper, and
            // the caller would go on reading an unfinished picture.
            qFatal("a press did not finish");
        }
    }
    static void Type(MainWindow& window, const char* box, const QString& text) {
        // Only sets the text; the value is read at the next button press or, as with textBox22
        // below, when Return is typed in the box.
        window.Panel().findChild<QLineEdit*>(QString::fromLatin1(box))->setText(text);
    }
    static PictureBox& Picture(MainWindow& window) { return window.Panel().PictureArea(); }
    static QString InspectorText(MainWindow& window) {
        // The Inspector window may not exist yet; a null pointer reads as empty text, so
        // QTRY_VERIFY keeps polling instead of dereferencing it.
        auto* inspector = window.Probe().InspectorWindow();
        return inspector == nullptr ? QString() : inspector->Text();
    }
    static QString InspectorHeading(MainWindow& window) {
        auto* inspector = window.Probe().InspectorWindow();
        return inspector == nullptr ? QString() : inspector->Heading();
    }
    static void ChooseView(MainWindow& window, const QString& name) {
        // View menu entries are found by the object name view_ followed by the view's name.
        auto* entry = window.Menu(QStringLiteral("&View")).findChild<QAction*>(QStringLiteral("view_") + name);
        QVERIFY(entry != nullptr);
        entry->trigger();
        // Choosing a view can keep the panel busy, so the wait is repeated here.
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000));
    }
    // What the Inspector says of the pinned pixel agrees with the picture
    // on screen: its colour there, and the press it reads.
    static void AgreesWithThePicture(MainWindow& window, const QString& view, const QString& titled) {
        const velmora::Inspector& inspector = *window.Probe().InspectorWindow();
        // Dereferenced without a check: callers must have pinned a pixel first.
        const QPoint pin = *window.Probe().Pinned();
        const QColor shown = window.Panel().Picture().pixelColor(pin);
        // The Inspector's figures arrive after the picture, so these checks poll until they agree.
        QTRY_COMPARE(inspector.OnScreen(), shown);
        QTRY_VERIFY2(inspector.windowTitle().contains(titled), qPrintable(inspector.windowTitle()));
        // Whatever the view, the Inspector must hold a phong colour for the pin.
        QVERIFY(inspector.InMode(velmora::Mode::Phong).isValid());
        if (view == QLatin1String("diff")) {
            // Grey 16 · d, where d is the largest channel difference of gouraud and phong.
            const QColor a = inspector.InMode(velmora::Mode::Gouraud);
            const QColor b = inspector.InMode(velmora::Mode::Phong);
            // At (361, 259), a = (68, 68, 233) and b = (76, 76, 243) give differences 8, 8 and 10,
            // so d = 10.
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            // The grey has the same value in each channel, so red alone is compared; std::min caps
            // the product at 255.
            QCOMPARE(shown.red(), std::min(255, velmora::kDefaultGain * d));
        } else if (view != QLatin1String("clipping")) {
            // In every view except clipping, the pin's pixel on screen is the press colour itself.
            QCOMPARE(inspector.PressColour(), shown);
        }
    }

private slots:
    void hoverShowsASummaryInTheStatusLine() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        QTest::mouseMove(&Picture(window), QPoint(361, 259));
        // Numbers use a comma as decimal separator: N·L 0,935 is the 0,935067 that the Inspector
        // gives in full.
        QTRY_COMPARE(window.Probe().StatusText(),
                     QStringLiteral("(361, 259)  76 76 243  quad 5,4  N·L 0,935  R·V 0,998"));
        QVERIFY(window.statusBar()->isVisible());
        // Where nothing was painted.
        QTest::mouseMove(&Picture(window), QPoint(20, 20));
        // Over background the summary ends in not painted and carries no quad or dot products.
        QTRY_COMPARE(window.Probe().StatusText(), QStringLiteral("(20, 20)  255 255 255  not painted"));
        // The panel keeps its layout: the picture where it always stands.
        QCOMPARE(Picture(window).geometry(), QRect(8, 8, 624, 544));
    }

    void clickPinsThePixelInTheInspector() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        // The click point is in the picture widget's own coordinates, the same point as the hover
        // above.
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(361, 259));
        QVERIFY(window.Probe().InspectorWindow() != nullptr);
        QVERIFY(window.Probe().InspectorWindow()->isVisible());
        QVERIFY(window.Probe().InspectorWindow()->isWindow());
        // Polled because the text fills in after the click; the later checks read the finished
        // text once.
        QTRY_VERIFY(InspectorText(window).contains(QStringLiteral("ambient  = ka · ambient red = 0,1 · 1 = 0,1")));
        const QString text = InspectorText(window);
        QVERIFY2(text.contains(QStringLiteral("N·L = 0,935067")), qPrintable(text));
        // R·V is clamped at zero before raising it, the rule SpecularFactor is checked against
        // further down.
        QVERIFY(text.contains(QStringLiteral("power = max(R·V, 0)^h = 0,997606^3 = 0,992834")));
        QVERIFY(
            text.contains(QStringLiteral("floor at ambient 0,1: not needed;  cap at 1: not needed  →  I = 0,298567")));
        // Red and blue channels: 255 · 0,298567 = 76,1345 truncates to 76.
        QVERIFY(text.contains(QStringLiteral("255 · I = 76,1345  →  76 (truncated)")));
        QVERIFY(text.contains(QStringLiteral("255 · I = 243,044  →  243 (truncated)")));
        // This pixel lies inside its quad, so no extrapolation note appears.
        QVERIFY(!text.contains(QStringLiteral("outside the quad")));
        // The picture itself is not drawn on: the mark lies over it.
        QCOMPARE(window.Panel().Picture().pixelColor(361, 259), QColor(76, 76, 243));
    }

    void gouraudShowsCornersWeightsAndFloors() {
        MainWindow window;
        window.show();
        Press(window, "button3");
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(403, 289));
        // Gouraud lists the intensities lit at the quad's corners, indexed [i][j], before
        // interpolating along the edges.
        QTRY_VERIFY(InspectorText(window).contains(QStringLiteral("[4][2] = (0,100063; 0,100063; 0,722564)")));
        const QString text = InspectorText(window);
        QVERIFY(text.contains(QStringLiteral("[5][3] = (0,154809; 0,154809; 0,847515)")));
        QVERIFY2(text.contains(QStringLiteral("Along edge j:")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("= 0,153248;  floor at")));
        // 215,504 truncates to 215, the same rule as in phong.
        QVERIFY(text.contains(QStringLiteral("255 · I = 215,504  →  215 (truncated)")));
    }

    void arrowKeysMoveThePin() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(361, 259));
        QTRY_VERIFY(InspectorHeading(window).startsWith(QStringLiteral("(361, 259)")));
        // Keys sent to the picture and to the Inspector window both move the pin: Right adds one
        // to x, each Down one to y.
        QTest::keyClick(&Picture(window), Qt::Key_Right);
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(QPoint(362, 259)));
        QTest::keyClick(window.Probe().InspectorWindow(), Qt::Key_Down);
        QTest::keyClick(window.Probe().InspectorWindow(), Qt::Key_Down);
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(QPoint(362, 261)));
        QTRY_VERIFY(InspectorHeading(window).startsWith(QStringLiteral("(362, 261)  ")));
        // The pin stays in the picture. (QTest reads the point (0, 0) as the
        // widget's centre, so the click lands at (1, 1).)
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(1, 1));
        // From (1, 1), two steps left and up would reach (-1, -1); the pin stops at (0, 0).
        for (int k = 0; k < 2; ++k) {
            QTest::keyClick(&Picture(window), Qt::Key_Left);
            QTest::keyClick(&Picture(window), Qt::Key_Up);
        }
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(QPoint(0, 0)));
    }

    // The pin stays at (361, 259) through presses of other modes, and the heading is recomputed
    // each time.
    void inspectorFollowsEveryPress() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(361, 259));
        QTRY_VERIFY(InspectorHeading(window).contains(QStringLiteral("76 76 243")));
        Press(window, "button2");
        // The flat press gives the same pixel its own colour, 75 75 240, and its own N·L and R·V.
        QTRY_COMPARE(InspectorHeading(window), QStringLiteral("(361, 259)  75 75 240  quad 5,4  N·L 0,925  R·V 0,992"));
        QVERIFY(
            InspectorText(window).contains(QStringLiteral("Face normal N (unit) = (0,379465; 0,916109; 0,129428)")));
        Press(window, "button1");
        // Wireframe leaves this pixel white, so the heading reports it unpainted.
        QTRY_COMPARE(InspectorHeading(window), QStringLiteral("(361, 259)  255 255 255  not painted"));
    }

    // One row per entry of kViewTable: the four-mode and difference views get fixed row names, and
    // every other view is named after itself.
    void inspectorExplainsThePictureOnScreen_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QPoint>("pin");
        // The mode the Inspector reads after gouraud is pressed.
        QTest::addColumn<QString>("titled");
        for (const velmora::ViewInfo& info : velmora::kViewTable) {
            const QString name = QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
            if (info.kind == velmora::ViewKind::FourModes) {
                // The highlight in the phong quadrant, bottom right.
                QTest::newRow("grid") << name << QPoint(624 + 360, 544 + 258) << QStringLiteral("Phong shading");
            } else if (info.kind == velmora::ViewKind::Difference) {
                // The difference view is pinned at the same pixel as a single picture and reads
                // gouraud once button3 is pressed.
                QTest::newRow("diff") << name << QPoint(361, 259) << QStringLiteral("Gouraud shading");
            } else {
                QTest::newRow(qPrintable(name)) << name << QPoint(361, 259) << QStringLiteral("Gouraud shading");
            }
        }
    }

    // For each view: visit it, pin a pixel, press another mode, and change a
    // box; every time the Inspector reads the picture on screen.
    void inspectorExplainsThePictureOnScreen() {
        QFETCH(QString, view);
        QFETCH(QPoint, pin);
        QFETCH(QString, titled);
        MainWindow window;
        window.show();
        Press(window, "button4");
        ChooseView(window, view);
        // The grid is shown at half size, so clicking at pin / 2 = (492, 401) must pin the
        // full-size point (984, 802); QPoint division rounds, which is exact for these even
        // coordinates.
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, pin / (view == QLatin1String("grid") ? 2 : 1));
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(pin));
        // Gouraud is pressed while pinned; the Inspector must follow the picture now on screen.
        Press(window, "button3");
        AgreesWithThePicture(window, view, titled);
        // A failed check inside the helper returns only from it, so the test stops here
        // explicitly.
        if (QTest::currentTestFailed()) {
            return;
        }
        // The box textBox22, held in h, is set to 30 and Return starts a new press, after which
        // the same agreement must hold.
        auto* h = window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox22"));
        h->setText(QStringLiteral("30"));
        QTest::keyClick(h, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000));
        AgreesWithThePicture(window, view, titled);
    }

    // Phong pinned, gouraud pressed, the grid and back, phong again: the
    // Inspector never keeps the numbers of a picture no longer shown.
    void aPinAcrossTheGridIsClearedNotStale() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(361, 259));
        Press(window, "button3");
        QTRY_VERIFY(window.Probe().InspectorWindow()->windowTitle().contains(QStringLiteral("Gouraud shading")));
        ChooseView(window, QStringLiteral("grid"));
        ChooseView(window, QStringLiteral("press"));
        Press(window, "button4");
        const velmora::Inspector& inspector = *window.Probe().InspectorWindow();
        // Leaving for the grid and coming back drops the pin, so nothing of the earlier phong or
        // gouraud picture survives the next press.
        QVERIFY(!window.Probe().Pinned());
        // An invalid colour and empty text mean the Inspector shows no figures at all.
        QVERIFY(!inspector.PressColour().isValid());
        QVERIFY(inspector.Text().isEmpty());
        QVERIFY(!inspector.windowTitle().contains(QStringLiteral("Gouraud")));
    }

    void coloursInEveryModeAndTheSpecularCurve() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(361, 259));
        const velmora::Inspector& inspector = *window.Probe().InspectorWindow();
        // Waits until the wireframe colour is filled in before reading the colours of all modes.
        QTRY_VERIFY(inspector.InMode(velmora::Mode::Wireframe).isValid());
        // The README's numbers: phong 243, flat 240, gouraud 233 in blue.
        QCOMPARE(inspector.InMode(velmora::Mode::Phong), QColor(76, 76, 243));
        QCOMPARE(inspector.InMode(velmora::Mode::Flat), QColor(75, 75, 240));
        QCOMPARE(inspector.InMode(velmora::Mode::Gouraud), QColor(68, 68, 233));
        QVERIFY2(inspector.Colours().contains(QStringLiteral("gouraud:   68 68 233")), qPrintable(inspector.Colours()));
        QVERIFY(inspector.Plot().isVisible());
        // The plot's mark sits at this pixel's R·V, the 0,997606 shown rounded in the text.
        QCOMPARE(*inspector.Plot().Marked(), 0.9976055875740506);
        // A negative R·V gives zero, matching max(R·V, 0)^h.
        QCOMPARE(velmora::SpecularFactor(-0.5, 3), 0.0);
        // Gouraud lights corners only: the curve, no mark.
        Press(window, "button3");
        QTRY_VERIFY(inspector.windowTitle().contains(QStringLiteral("Gouraud")));
        // Under gouraud Marked() is empty, so no point is marked on the curve.
        QVERIFY(!inspector.Plot().Marked());
        Press(window, "button1");
        QTRY_VERIFY(inspector.windowTitle().contains(QStringLiteral("Wireframe")));
        // Under wireframe the plot is hidden altogether.
        QVERIFY(!inspector.Plot().isVisible());
    }

    void extrapolatedRowsAreExplained() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        // (258, 106) is painted from a quad it lies outside of; the text says so and the heading
        // marks it extrapolated.
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(258, 106));
        QTRY_VERIFY(InspectorText(window).contains(QStringLiteral("This position lies outside the quad")));
        QVERIFY(InspectorHeading(window).contains(QStringLiteral("extrapolated")));
    }

    void colourErrorMarksAndPinsTheFailingPixel() {
        MainWindow window;
        window.show();
        // -0,1 in textBox16 makes the phong press fail; the window then pins the failing pixel
        // without any click.
        Type(window, "textBox16", QStringLiteral("-0,1"));
        Press(window, "button4");
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(QPoint(344, 394)));
        QVERIFY(window.Probe().InspectorWindow() != nullptr && window.Probe().InspectorWindow()->isVisible());
        QTRY_VERIFY(InspectorText(window).contains(QStringLiteral("The press failed at this pixel")));
        // -25,5 is 255 · -0,1, below anything that truncates into a channel.
        QVERIFY(InspectorText(window).contains(QStringLiteral("255 · I = -25,5  →  no channel")));
        // A red ring around it on screen; the picture stays as drawn.
        const QImage shown = Picture(window).grab().toImage();
        // The ring exists only in the widget's grab: four pixels right of the pin it is red (220,
        // 0, 0), while the picture's own pixel there stays white.
        QCOMPARE(shown.pixelColor(344 + 4, 394), QColor(220, 0, 0));
        QCOMPARE(window.Panel().Picture().pixelColor(344 + 4, 394), QColor(255, 255, 255));
        // A flat failure names a quad: a pixel inside it is pinned.
        Type(window, "textBox2", QStringLiteral("6"));
        Type(window, "textBox3", QStringLiteral("4"));
        Type(window, "textBox16", QStringLiteral("0,1"));
        for (const char* box : {"textBox4", "textBox5", "textBox6"}) {
            Type(window, box, QStringLiteral("0"));
        }
        Press(window, "button2");
        QTRY_VERIFY(InspectorText(window).contains(QStringLiteral("The press failed at this pixel")));
        QVERIFY(InspectorHeading(window).contains(QStringLiteral("quad 0,0")));
        // The next press that draws clears the mark and keeps the pin.
        Type(window, "textBox4", QStringLiteral("300"));
        Press(window, "button2");
        QTRY_VERIFY(!InspectorText(window).contains(QStringLiteral("failed")));
    }

    // A newer request stops the probe running, which then answers nothing:
    // told by the order of answers, not by the clock.
    void aNewerProbeOvertakesTheOneRunning() {
        // Collects the pixel of each answer in the order the answers arrive.
        std::vector<velmora::ProbeRequest> answered;
        // No parent; the callback receives each answer the worker gives.
        velmora::ProbeWorker worker(nullptr, [&answered](const std::shared_ptr<const velmora::PressRecord>&, const velmora::ProbeAnswer& answer) {
            answered.push_back(answer.report.result.pixel);
        });
        // A 1500 × 1500 phong press keeps the first probe running when the second request arrives.
        auto dense = std::make_shared<velmora::PressRecord>();
        dense->mode = velmora::Mode::Phong;
        QVERIFY(dense->texts.Set("m", "1500") && dense->texts.Set("n", "1500"));
        worker.Ask(dense, {100, 100});
        worker.Ask(dense, {300, 250});
        // Exactly one answer is awaited, for up to 30 seconds, and it must belong to the later
        // request at x = 300.
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), std::size_t(1), 30000);
        QCOMPARE(answered.front().x, 300);
        // A stopped probe presses no further.
        velmora::PressControl stopped;
        stopped.cancelled = true;
        // With cancelled set beforehand, ProbeAgain paints nothing; without a control, the same
        // request paints.
        QCOMPARE(velmora::ProbeAgain(*dense, {300, 250}, &stopped).result.paints, int64_t{0});
        QVERIFY(velmora::ProbeAgain(*dense, {300, 250}).result.paints > 0);
    }

    void beforeAnyPress() {
        MainWindow window;
        window.show();
        QTest::mouseMove(&Picture(window), QPoint(5, 6));
        // Before any press, the status gives only the position and the white of the empty picture.
        QCOMPARE(window.Probe().StatusText(), QStringLiteral("(5, 6)  255 255 255"));
        QTest::mouseClick(&Picture(window), Qt::LeftButton, {}, QPoint(5, 6));
        // A click still opens the Inspector, which reports that no press has been made.
        QVERIFY(InspectorText(window).startsWith(QStringLiteral("No press yet")));
    }
};

// Supplies main: it builds the application object and runs every slot of InspectorTest.
QTEST_MAIN(InspectorTest)
#include "inspector_test.moc"
