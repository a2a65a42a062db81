// Showing the picture large, on the offscreen platform: the stage beside
// the panel scales by whole pixels, full screen by any factor, the panel
// hides, the interface's text grows, and the pointer is read in picture
// pixels at every scale.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/PictureBox.h"
#include "window/PixelProbe.h"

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
    void scaleFitsWholeFactorsAndAnyInFullScreen_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<bool>("fractional");
        QTest::addColumn<double>("factor");
        QTest::newRow("exactly the picture") << QSize(624, 544) << false << 1.0;
        QTest::newRow("just short of twice") << QSize(1247, 1200) << false << 1.0;
        QTest::newRow("twice") << QSize(1300, 1088) << false << 2.0;
        QTest::newRow("three times, height decides") << QSize(4000, 1700) << false << 3.0;
        QTest::newRow("too small: half") << QSize(400, 544) << false << 0.5;
        QTest::newRow("full screen 1920 x 1080") << QSize(1920, 1080) << true << 1080.0 / 544;
    }

    void scaleFitsWholeFactorsAndAnyInFullScreen() {
        QFETCH(QSize, room);
        QFETCH(bool, fractional);
        QFETCH(double, factor);
        const velmora::PictureScale scale = velmora::FitPicture(QSize(624, 544), room, fractional, false);
        QCOMPARE(scale.factor, factor);
    }

    // The stage beside the panel shows the picture with each pixel
    // repeated, and a click or a drag on it reads picture pixels.
    void theStageShowsThePictureLargerAndReadsPicturePixels() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        window.resize(window.Panel().width() + 1300, 1250);
        velmora::PictureBox& stage = window.Stage();
        QTRY_COMPARE(stage.Scale().factor, 2.0);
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

    // A stage too narrow for the picture shows it smaller, with the axis
    // marker inside it and nothing drawn around it.
    void aNarrowStageDrawsNothingOutsideThePicture() {
        MainWindow window;
        window.show();
        Press(window, "button4");
        window.resize(window.Panel().width() + 400, 700);
        velmora::PictureBox& stage = window.Stage();
        QTRY_COMPARE(stage.Scale().factor, 0.5);
        const velmora::PictureScale scale = stage.Scale();
        const QRect shown = QRectF(scale.origin, QSizeF(624, 544) * 0.5).toRect();
        const QImage grabbed = stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb around = stage.palette().window().color().rgb();
        int outside = 0;
        int marker = 0;
        for (int y = 0; y < grabbed.height(); ++y) {
            for (int x = 0; x < grabbed.width(); ++x) {
                const QRgb pixel = grabbed.pixel(x, y);
                if (!shown.contains(x, y)) {
                    outside += pixel != around ? 1 : 0;
                } else if (x < shown.left() + 64 && y > shown.bottom() - 64) {
                    marker += pixel != qRgb(255, 255, 255) ? 1 : 0;
                }
            }
        }
        QCOMPARE(outside, 0);
        QVERIFY(marker > 20);
    }

    void thePanelHidesAndFullScreenScalesByAnyFactor() {
        MainWindow window;
        window.show();
        Press(window, "button3");
        Entry(window, "showPanel")->trigger();
        QVERIFY(!window.Panel().isVisible());
        QTRY_VERIFY(window.Stage().width() >= window.centralWidget()->width() - 1);
        Entry(window, "fullScreen")->trigger();
        QVERIFY(window.isFullScreen());
        window.Stage().resize(1000, 1000);
        QCOMPARE(window.Stage().Scale().factor, 1000.0 / 624);
        Entry(window, "fullScreen")->trigger();
        QVERIFY(!window.isFullScreen());
        QCOMPARE(window.Stage().Scale().factor, 1.0);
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
