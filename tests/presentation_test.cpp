// Showing the picture large, on the offscreen platform: the stage beside
// the panel fits it by the engine's one rule (whole factors, twice with
// background cropped, or the area filter), the panel hides, the interface's
// text grows, and the pointer is read in picture pixels at every scale.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

#include "views/AreaFilter.h"
#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/PictureBox.h"
#include "window/PixelProbe.h"
#include "window/ToolPlacement.h"

using velmora::MainWindow;

class PresentationTest : public QObject {
    Q_OBJECT

private:
    static void Press(MainWindow& window, const char* button) {
        QTest::mouseClick(window.Panel().findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000));
    }
    static QAction* Entry(MainWindow& window, const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    static QString Box(MainWindow& window, const char* name) {
        return window.Panel().findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

private slots:
    // The engine's rule in the window's pixels: a screen at 150 % has 1.5
    // device pixels to each, and the picture starts on a whole device pixel.
    void scaleIsTheEnginesFitInTheWindowsPixels_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("factor");
        QTest::newRow("twice") << QSize(1300, 1088) << 1.0 << 2.0;
        QTest::newRow("projector at 150 %: twice in device pixels") << QSize(1280, 720) << 1.5 << 2 / 1.5;
        QTest::newRow("too small: filtered") << QSize(400, 544) << 1.0 << 400.0 / 624;
    }

    void scaleIsTheEnginesFitInTheWindowsPixels() {
        QFETCH(QSize, room);
        QFETCH(double, ratio);
        QFETCH(double, factor);
        const velmora::PictureScale scale =
            velmora::FitPicture(QSize(624, 544), velmora::PixelArea{50, 24, 524, 500}, room, ratio, true);
        QCOMPARE(scale.Factor(), factor);
        const QPointF device = scale.topLeft * ratio;
        QCOMPARE(device, QPointF(std::floor(device.x()), std::floor(device.y())));
        QVERIFY(scale.Shown().right() <= room.width() + 1e-9 && scale.Shown().bottom() <= room.height() + 1e-9);
    }

    // Tool windows stay within the screen's available geometry, beside the
    // main window, never over each other or over the panel.
    void toolWindowsStayOnScreenAndApart_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QList<QRect>>("taken");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("place");
        const QRect wide(0, 0, 1920, 1050);
        const QRect panel(0, 20, 848, 557);
        QTest::newRow("room on the right") << wide << QRect(0, 0, 900, 700) << QList<QRect>{} << QSize(680, 640)
                                           << QRect(908, 0, 680, 640);
        QTest::newRow("below the Inspector") << wide << QRect(0, 0, 900, 700) << QList<QRect>{QRect(908, 0, 680, 640)}
                                             << QSize(300, 200) << QRect(908, 648, 300, 200);
        QTest::newRow("a laptop: narrowed right of the panel")
            << QRect(0, 0, 1366, 740) << QRect(0, 0, 1366, 740) << QList<QRect>{} << QSize(680, 640)
            << QRect(856, 0, 510, 640);
        QTest::newRow("taller than the screen") << wide << QRect(0, 0, 900, 700) << QList<QRect>{} << QSize(680, 2000)
                                                << QRect(908, 0, 680, 1050);
    }

    void toolWindowsStayOnScreenAndApart() {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QList<QRect>, taken);
        QFETCH(QSize, size);
        QFETCH(QRect, place);
        const QRect panel(main.topLeft() + QPoint(0, 20), QSize(848, 557));
        const QRect placed = velmora::PlaceToolWindow(screen, main, panel, size, taken);
        QCOMPARE(placed, place);
        QVERIFY(screen.contains(placed));
        QVERIFY(!placed.intersects(panel));
    }

    // A window on the right half of the screen: its tool windows go on its left.
    void aToolWindowGoesLeftWhenTheRightIsFull() {
        const QRect screen(0, 0, 1920, 1050);
        const QRect main(1000, 0, 900, 700);
        const QRect panel(1000, 20, 848, 557);
        QCOMPARE(velmora::PlaceToolWindow(screen, main, panel, QSize(300, 200), {}), QRect(692, 0, 300, 200));
    }

    // The stage beside the panel shows the picture with each pixel
    // repeated, and a click or a drag on it reads picture pixels.
    void theStageShowsThePictureLargerAndReadsPicturePixels() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        window.resize(window.Panel().width() + 1300, 1250);
        velmora::PictureBox& stage = window.Stage();
        QTRY_COMPARE(stage.Scale().Factor(), 2.0);
        const velmora::PictureScale scale = stage.Scale();
        const QImage shown = stage.grab().toImage();
        const QImage& picture = window.Panel().Picture();
        for (const QPoint p : {QPoint(361, 259), QPoint(300, 100), QPoint(500, 400)}) {
            const QRect square = scale.FromPicture(p).toRect();
            for (const QPoint corner : {square.topLeft(), square.bottomRight()}) {
                QCOMPARE(shown.pixelColor(corner), picture.pixelColor(p));
            }
        }
        // A click in the square of (361, 259) pins (361, 259).
        QTest::mouseClick(&stage, Qt::LeftButton, {}, scale.FromPicture(QPoint(361, 259)).center().toPoint());
        QCOMPARE(window.Probe().Pinned(), std::optional<QPoint>(QPoint(361, 259)));
        // A right-button drag puts the light under the pointer, in mesh units.
        QTest::mousePress(&stage, Qt::RightButton, {}, scale.FromPicture(QPoint(412, 172)).center().toPoint());
        QTest::mouseRelease(&stage, Qt::RightButton);
        QCOMPARE(Box(window, "textBox4"), QStringLiteral("112"));  // lx: 412 − 300
        QCOMPARE(Box(window, "textBox6"), QStringLiteral("-78"));  // lz: 172 − 250
        // The panel's own picture area stays where it stands.
        QCOMPARE(window.Panel().PictureArea().geometry(), QRect(8, 8, 624, 544));
    }

    // A widened window shows the picture once: beside the panel where the
    // stage shows it at least as large, and then the panel's area says so;
    // a stage too narrow for that stays empty and the panel keeps it.
    void aWidenedWindowShowsThePictureOnce() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        velmora::PictureBox& stage = window.Stage();
        velmora::PictureBox& panel = window.Panel().PictureArea();
        window.resize(window.Panel().width() + 400, 700);
        QTRY_VERIFY(stage.width() > 300);
        QVERIFY(!stage.ShowsPicture());
        QVERIFY(panel.ShowsPicture());
        const QRgb around = stage.palette().window().color().rgb();
        const QImage narrow = stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(narrow.pixel(narrow.width() / 2, narrow.height() / 2), around);
        window.resize(window.Panel().width() + 1300, 1250);
        QTRY_VERIFY(stage.ShowsPicture());
        QVERIFY(!panel.ShowsPicture());
        const QImage note = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int sphere = 0;
        for (int y = 100; y < 400; ++y) {
            for (int x = 150; x < 450; ++x) {
                sphere += qBlue(note.pixel(x, y)) > qRed(note.pixel(x, y)) + 50 ? 1 : 0;
            }
        }
        QCOMPARE(sphere, 0);
    }

    // The grid in the panel's picture area is shrunk by the engine's area
    // filter, byte for byte what the page puts on its canvas; the captions
    // written again over it and the axis marker aside.
    void theGridShrunkInThePanelIsTheEnginesAreaFilter() {
        MainWindow window;
        window.show();
        window.findChild<QAction*>(QStringLiteral("view_grid"))->trigger();
        Press(window, "button1");
        velmora::PictureBox& area = window.Panel().PictureArea();
        QTRY_COMPARE(area.Picture().size(), QSize(1248, 1088));
        const velmora::PictureScale scale = area.Scale();
        QCOMPARE(scale.fit.shown.width, 624);
        const QImage grid = area.Picture().convertToFormat(QImage::Format_RGB32);
        const velmora::ConstPixelRows rows{reinterpret_cast<const uint32_t*>(grid.constBits()), grid.width(),
                                           grid.height(), grid.bytesPerLine() / 4};
        const velmora::Picture filtered = velmora::FilterArea(rows, scale.fit);
        const QImage grabbed = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        int painted = 0;
        for (int y = 330; y < 544; ++y) {
            for (int x = 330; x < 624; ++x) {
                differing += grabbed.pixel(x, y) != filtered.At(x, y) ? 1 : 0;
                painted += filtered.At(x, y) != 0xffffffffu ? 1 : 0;
            }
        }
        QCOMPARE(differing, 0);
        QVERIFY(painted > 1000);
    }

    void thePanelHidesAndFullScreenFitsByTheOneRule() {
        MainWindow window;
        window.show();
        Press(window, "button3");
        Entry(window, "showPanel")->trigger();
        QVERIFY(!window.Panel().isVisible());
        QTRY_VERIFY(window.Stage().width() >= window.centralWidget()->width() - 1);
        Entry(window, "fullScreen")->trigger();
        QVERIFY(window.isFullScreen());
        window.Stage().resize(1000, 1000);
        // 1000 is over 1.5 times 544: the sphere's square fits twice once
        // rows and columns of background are cropped.
        QCOMPARE(window.Stage().Scale().Factor(), 2.0);
        QCOMPARE(window.Stage().Scale().fit.part.height, 500);
        Entry(window, "fullScreen")->trigger();
        QVERIFY(!window.isFullScreen());
        Entry(window, "showPanel")->trigger();
        QVERIFY(window.Panel().isVisible());
    }

    void ctrlPlusAndMinusChangeTheInterfaceTextNotThePanel() {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const qreal panel = window.Panel().font().pointSizeF();
        const qreal before = QApplication::font().pointSizeF();
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(QApplication::font().pointSizeF(), before + 2);
        QTRY_COMPARE(window.statusBar()->font().pointSizeF(), before + 2);
        QCOMPARE(window.Panel().font().pointSizeF(), panel);
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(QApplication::font().pointSizeF(), before + 1);
    }

    // The clipping map's legend is written in the interface's font: larger
    // text, a taller box over the same map.
    void theLegendFollowsTheInterfaceText() {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Press(window, "button3");
        Entry(window, "view_clipping")->trigger();
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000));
        const QImage before = window.Panel().Picture();
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return !window.Panel().Busy() && window.Panel().Picture() != before; }, 20000));
        const QImage after = window.Panel().Picture();
        // The legend stands in the bottom-left corner: the map above it is the same.
        QCOMPARE(before.copy(0, 0, before.width(), before.height() / 2), after.copy(0, 0, after.width(), after.height() / 2));
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(QTest::qWaitFor([&] { return !window.Panel().Busy() && window.Panel().Picture() == before; }, 20000));
    }
};

QTEST_MAIN(PresentationTest)
#include "presentation_test.moc"
