// velmora-window-bench: the window on the offscreen platform, timed end to
// end. For each mode, from a keystroke in a box to the new picture painted
// in the picture area; while a 1500 x 1500 press draws, how long the GUI
// thread takes to answer an event posted to it; and how long closing the
// window takes in the middle of that press.
//
//   QT_QPA_PLATFORM=offscreen build/bench/velmora-window-bench
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "window/Form1.h"
#include "window/MainWindow.h"

using velmora::Form1;
using velmora::MainWindow;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeystrokes = 200;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Which picture the picture area last began to paint.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(Form1& form) : form_(form) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = form_.Picture().cacheKey();
        }
        return false;
    }
    qint64 painted = 0;

private:
    Form1& form_;
};

QString Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    return QStringLiteral("median %1 ms, 99th percentile %2 ms, max %3 ms over %4")
        .arg(at(0.5), 0, 'f', 3)
        .arg(at(0.99), 0, 'f', 3)
        .arg(ms.back(), 0, 'f', 3)
        .arg(ms.size());
}

std::unique_ptr<MainWindow> Shown() {
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qFatal("the window was not exposed");
    }
    return window;
}

bool Settled(Form1& form) {
    QEventLoop loop;
    QObject::connect(&form, &Form1::Pressed, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (form.Busy()) {
        loop.exec();
    }
    return !form.Busy();
}

void Press(Form1& form, const QString& button) {
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    if (!Settled(form)) {
        qFatal("a press did not finish");
    }
}

void Modes() {
    QTest::addColumn<QString>("button");
    QTest::newRow("wireframe") << "button1";
    QTest::newRow("flat") << "button2";
    QTest::newRow("gouraud") << "button3";
    QTest::newRow("phong") << "button4";
}

// A 1500 x 1500 mesh of the mode, started; returns once it is drawing.
void StartDensePress(Form1& form, const QString& button) {
    form.findChild<QLineEdit*>(QStringLiteral("textBox2"))->setText(QStringLiteral("1500"));
    form.findChild<QLineEdit*>(QStringLiteral("textBox3"))->setText(QStringLiteral("1500"));
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
}

}  // namespace

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void keystrokeToPictureOnScreen_data() { Modes(); }

    // The radius box stepped up and down with the arrow keys: each keystroke
    // is a new radius, and so a new picture.
    void keystrokeToPictureOnScreen() {
        QFETCH(QString, button);
        auto window = Shown();
        Form1& form = window->Panel();
        Press(form, button);
        PaintWatch watch(form);
        QWidget* picture = form.findChild<QWidget*>(QStringLiteral("pictureBox1"));
        picture->installEventFilter(&watch);
        QLineEdit* radius = form.findChild<QLineEdit*>(QStringLiteral("textBox1"));
        radius->setFocus();
        std::vector<double> times;
        for (int k = 0; k < kKeystrokes; ++k) {
            const qint64 before = form.Picture().cacheKey();
            const auto start = Clock::now();
            QTest::keyClick(radius, k % 2 == 0 ? Qt::Key_Up : Qt::Key_Down);
            // Until the new picture has been painted: the paint event for it
            // has arrived and the events it queued are done.
            while (form.Picture().cacheKey() == before || watch.painted != form.Picture().cacheKey()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            QCoreApplication::processEvents();
            times.push_back(Milliseconds(Clock::now() - start));
        }
        qInfo().noquote() << QTest::currentDataTag() << "keystroke to picture on screen:" << Summary(times);
    }

    void guiAnswersDuringADensePress_data() { Modes(); }

    // Another thread posts an event every millisecond while the dense press
    // draws; each answer's delay is the time from posting to handling.
    void guiAnswersDuringADensePress() {
        QFETCH(QString, button);
        auto window = Shown();
        Form1& form = window->Panel();
        std::mutex mutex;
        std::vector<double> delays;
        std::atomic<bool> stop{false};
        QObject receiver;
        StartDensePress(form, button);
        QElapsedTimer pressTime;
        pressTime.start();
        std::thread poster([&] {
            while (!stop) {
                const auto posted = Clock::now();
                QMetaObject::invokeMethod(
                    &receiver,
                    [&, posted] {
                        const std::lock_guard lock(mutex);
                        delays.push_back(Milliseconds(Clock::now() - posted));
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // A real event loop, as the program runs one, until the press is done.
        const bool settled = Settled(form);
        stop = true;
        poster.join();
        QCoreApplication::processEvents();
        QVERIFY(settled);
        const std::lock_guard lock(mutex);
        qInfo().noquote() << QTest::currentDataTag() << QStringLiteral("1500 x 1500 press took %1 ms;").arg(pressTime.elapsed())
                          << "GUI thread answered events in" << Summary(delays);
    }

    void closingDuringADensePress_data() { Modes(); }

    // Closing hides the window at once; destroying it stops the press, which
    // ends at its next drawing call. Closed a millisecond after the click:
    // a dense Gouraud press, split among the threads, takes only a few.
    void closingDuringADensePress() {
        QFETCH(QString, button);
        std::vector<double> hidden;
        std::vector<double> stopped;
        for (int run = 0; run < 10; ++run) {
            auto window = Shown();
            StartDensePress(window->Panel(), button);
            QTest::qWait(1);
            QVERIFY(window->Panel().Busy());
            const auto start = Clock::now();
            window->close();
            hidden.push_back(Milliseconds(Clock::now() - start));
            window.reset();
            stopped.push_back(Milliseconds(Clock::now() - start));
        }
        qInfo().noquote() << QTest::currentDataTag() << "closing during a 1500 x 1500 press: window gone in"
                          << Summary(hidden) << "; press stopped and window destroyed in" << Summary(stopped);
    }
};

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
