// The live window on the offscreen platform, driven with keys, the wheel and
// the mouse: redraw as the boxes are edited, presses off the GUI thread,
// words for everything, values nudged, the light dragged.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <system_error>
#include <thread>
#include <vector>

#include "window/ColourSwatches.h"
#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/StatusMessage.h"
#include "window/MessageArea.h"
#include "window/NumberStep.h"
#include "window/PressRunner.h"
#include "modes/Modes.h"
#include "text/Parameters.h"
#include "press/Press.h"
#include "tests/RenderedPicture.h"

using velmora::BoxKind;
using velmora::Form1;
using velmora::MainWindow;
using velmora::Mode;

// A QtTest object: each private slot runs as one test, and the helpers above the slots are plain
// private members, so QtTest never runs them as tests. Every test builds its own window or panel.
// Only `dir_` lasts across the tests, and it holds the reference pictures.
class LiveWindowTest : public QObject {
    Q_OBJECT

private:
    // Draws the reference picture for `mode`, with each "name=text" in `sets` applied, into the
    // shared temporary directory. The tests compare this picture pixel for pixel with
    // `Form1::Picture()`.
    QImage Rendered(const QString& mode, const QStringList& sets = {}) {
        return velmora::Rendered(QDir(dir_.path()), mode, sets);
    }

    // `findChild` searches the whole subtree, so a control nested in layouts or scroll areas is
    // still found. A missing name stops the run with `qFatal` instead of returning null, which
    // lets callers use the result without checking it. The template also serves `QAction` and
    // custom widget types.
    template <typename Widget = QWidget>
    static Widget* Find(QWidget& parent, const char* name) {
        auto* widget = parent.findChild<Widget*>(QString::fromUtf8(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    // Every parameter box is a `QLineEdit` found by its object name, such as "textBox1".
    static QLineEdit* Box(QWidget& parent, const char* name) { return Find<QLineEdit>(parent, name); }

    // Waits until the newest press asked for is on screen.
    static bool Settled(Form1& form) {
        // `qWaitFor` keeps processing events while it polls. Pictures that a press thread queues
        // for the GUI thread are therefore delivered, and `Busy()` can drop. The call gives false
        // after 20 s, and each caller turns that into a failed check.
        return QTest::qWaitFor([&form] { return !form.Busy(); }, 20000);
    }

    // A window shown, active, with `button`'s picture drawn.
    static std::unique_ptr<MainWindow> Drawn(const char* button) {
        // Showing the window is not enough for keyboard tests. The window must be active before
        // focus, key clicks and Alt mnemonics reach its controls on the offscreen platform.
        auto window = std::make_unique<MainWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) {
            qFatal("the window did not become active");
        }
        // This first press sets `LastPress`. Later edits redraw that mode;
        // `typingBeforeAnyPressDrawsNothing` shows that edits before any press draw nothing.
        QTest::mouseClick(Find<QPushButton>(window->Panel(), button), Qt::LeftButton);
        if (!Settled(window->Panel())) {
            qFatal("the first press did not finish");
        }
        return window;
    }

    // Replaces a box's text by typing, one key at a time, as a user does.
    static void Retype(QLineEdit* box, const QString& text) {
        // Select-all and then Backspace empties the box. Each following key is then its own edit,
        // so the form sees every intermediate text. Retyping "100" passes through "", "1" and "10"
        // before "100", just as a user's typing would.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // Grabs what the widget actually shows, veil included, unlike `Picture()`, which is the drawn
    // image. The grab is converted to RGB32 so that pixels can be read as plain `QRgb`.
    static QImage Shown(Form1& form) {
        return Find(form, "pictureBox1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Removed with the test object. Every `Rendered` call writes its reference pictures here.
    QTemporaryDir dir_;

private slots:
    // Live redraw: one retyped radius starts a phong press on its own, with no button clicked.
    // Afterwards the picture matches r=100, carries no stale mark and no message, and the focus
    // stays in the box that was typed into.
    void typingRedrawsTheModeOnScreen() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        Retype(Box(form, "textBox1"), QStringLiteral("100"));
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"), {QStringLiteral("r=100")}));
        QVERIFY(!form.PictureStale());
        QCOMPARE(form.Message(), QString());
        QCOMPARE(QApplication::focusWidget(), Box(form, "textBox1"));
    }

    // View > Colours...: a chosen colour is written into the group's boxes
    // with the panel's decimal comma and drawn at once; typing moves the
    // swatch, and a box that reads as no number leaves it unknown.
    void colourSwatchesWriteTheBoxesAndFollowThem() {
        // `panel` is kept so the test can check that opening the swatches dock leaves the panel's
        // geometry unchanged.
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        const QRect panel = form.geometry();
        Find<QAction>(*window, "showColours")->trigger();
        auto* colours = Find<velmora::ColourSwatches>(*window, "colours");
        QTRY_VERIFY(colours->isVisible());
        QCOMPARE(form.geometry(), panel);
        // Swatch 2 is the diffuse colour. Its default boxes 0, 0 and 1 scale to the bytes 0, 0 and
        // 255.
        QCOMPARE(colours->Shown(2), QColor(0, 0, 255));  // diffuse: 0, 0, 1

        QTest::mouseClick(Find<QPushButton>(*colours, "swatch_d"), Qt::LeftButton);
        QColorDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = colours->findChild<QColorDialog*>()) != nullptr && dialog->isVisible());
        QCOMPARE(dialog->currentColor(), QColor(0, 0, 255));
        // Worked bytes: 51/255 is exactly 0,2. 0,5·255 = 127,5 lies within half a step of 128,
        // although 128/255 ≈ 0,502. 0,498·255 ≈ 126,99 lies within half a step of 127. Each box
        // gets a short text that maps back to its chosen byte.
        dialog->setCurrentColor(QColor(51, 128, 127));
        dialog->accept();
        QCOMPARE(Box(form, "textBox15")->text(), QStringLiteral("0,2"));
        QCOMPARE(Box(form, "textBox14")->text(), QStringLiteral("0,5"));
        QCOMPARE(Box(form, "textBox13")->text(), QStringLiteral("0,498"));
        QCOMPARE(colours->Shown(2), QColor(51, 128, 127));
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"), {QStringLiteral("dr=0,2"), QStringLiteral("dg=0,5"),
                                                                    QStringLiteral("db=0,498")}));

        // Swatch 0 follows the light boxes. 0,5·255 = 127,5 is shown as byte 128, while the other
        // two light channels stay at 255.
        Retype(Box(form, "textBox7"), QStringLiteral("0,5"));  // light red
        QCOMPARE(colours->Shown(0), QColor(128, 255, 255));
        // Text that reads as no number makes the swatch an invalid `QColor` and labels its button
        // "?". Typing a valid value brings the colour back.
        Retype(Box(form, "textBox7"), QStringLiteral("0,5x"));
        QVERIFY(!colours->Shown(0).isValid());
        QCOMPARE(Find<QPushButton>(*colours, "swatch_l")->text(), QStringLiteral("?"));
        Retype(Box(form, "textBox7"), QStringLiteral("1"));
        QCOMPARE(colours->Shown(0), QColor(255, 255, 255));
    }

    // A bare `Form1` with no press made yet: edits start nothing, `LastPress` stays null and the
    // blank picture stays.
    void typingBeforeAnyPressDrawsNothing() {
        Form1 form;
        form.show();
        const QImage blank = form.Picture();
        Retype(Box(form, "textBox1"), QStringLiteral("90"));
        QVERIFY(!form.Busy());
        QVERIFY(!form.LastPress());
        QCOMPARE(form.Picture(), blank);
    }

    // "-" is a half-typed number for the diffuse coefficient (textBox17). No press starts. The old
    // picture stays but is marked stale, and the message quotes the text.
    void halfTypedNumberKeepsThePictureMarked() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        const QImage before = form.Picture();
        QLineEdit* kd = Box(form, "textBox17");
        Retype(kd, QStringLiteral("-"));
        QVERIFY(!form.Busy());
        QCOMPARE(form.Picture(), before);
        QVERIFY(form.PictureStale());
        QCOMPARE(form.Message(), QStringLiteral("diffuse coefficient: not a number: \"-\""));
        // The box keeps the focus and the user's place in it.
        QCOMPARE(QApplication::focusWidget(), kd);
        // Reporting the error must not reselect or rewrite the text. The caret stays after the
        // "-", so the typing that follows continues the number.
        QCOMPARE(kd->selectedText(), QString());
        QCOMPARE(kd->cursorPosition(), 1);

        // Typing goes on from "-" to "-0,5", which parses, so a live press starts and the stale
        // mark and message clear.
        QTest::keyClicks(kd, QStringLiteral("0,5"));
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"), {QStringLiteral("kd=-0,5")}));
        QVERIFY(!form.PictureStale());
        QCOMPARE(form.Message(), QString());
    }

    // A press that finished just before a newer edit overtook it: its
    // picture is already on its way to the window and must not be shown.
    void pressOvertakenAfterItFinishedIsNotShown() {
        // Gouraud is used here because that press ends well within the 200 ms sleep below.
        auto window = Drawn("button3");
        Form1& form = window->Panel();
        const QImage before = form.Picture();
        QLineEdit* r = Box(form, "textBox1");
        Retype(r, QStringLiteral("90"));
        QVERIFY(form.Busy());
        // `qSleep` blocks the GUI thread without processing events. The finished press cannot
        // deliver its picture and leaves it in the event queue.
        QTest::qSleep(200);  // the press finishes; its picture waits in the queue
        // "90x" is not a number. This newer edit must outrank the queued result, which `qWait`
        // then lets through, and the form has to discard it.
        QTest::keyClicks(r, QStringLiteral("x"));
        QTest::qWait(50);
        QCOMPARE(form.Picture(), before);
        QVERIFY(form.PictureStale());
        QVERIFY(!form.Busy());
    }

    void veilDimsOnlyWhatIsShown() {
        // Flat drawn first. "1x" then makes the radius unreadable, so the picture stays drawn but
        // is stale.
        auto window = Drawn("button2");
        Form1& form = window->Panel();
        const QImage plain = Shown(form);
        Retype(Box(form, "textBox1"), QStringLiteral("1x"));
        QVERIFY(form.PictureStale());
        // The stored picture is still the plain flat drawing; only the grab of what is shown
        // differs.
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("flat")));
        const QImage veiled = Shown(form);
        // The sphere's darkest pixel is lighter under the veil.
        const QPoint dark(170, 250);
        // A margin of 40 grey levels makes the check a clear lightening, not rounding noise.
        QVERIFY(qGray(veiled.pixel(dark)) > qGray(plain.pixel(dark)) + 40);
    }

    void typingBackTheShownTextClearsTheMark() {
        // The mark tracks whether the boxes still read as the shown picture's texts. Deleting the
        // "x" from "3x" gives back the text that was drawn and clears the mark without a new
        // press, so the form stays not busy and still shows the default gouraud picture.
        auto window = Drawn("button3");
        Form1& form = window->Panel();
        QLineEdit* h = Box(form, "textBox22");
        Retype(h, QStringLiteral("3x"));
        QVERIFY(form.PictureStale());
        QTest::keyClick(h, Qt::Key_Backspace);
        QVERIFY(!form.PictureStale());
        QVERIFY(!form.Busy());
        QCOMPARE(form.Message(), QString());
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("gouraud")));
    }

    // With live redraw turned off by its action, an edit only marks the picture. Return in a box
    // then presses the last mode.
    void withLiveRedrawOffEnterRedraws() {
        auto window = Drawn("button3");
        Form1& form = window->Panel();
        Find<QAction>(*window, "liveRedraw")->trigger();
        QVERIFY(!form.LiveRedraw());
        const QImage before = form.Picture();
        QLineEdit* r = Box(form, "textBox1");
        Retype(r, QStringLiteral("120"));
        QVERIFY(!form.Busy());
        QCOMPARE(form.Picture(), before);
        QVERIFY(form.PictureStale());

        QTest::keyClick(r, Qt::Key_Return);
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("gouraud"), {QStringLiteral("r=120")}));
        QVERIFY(!form.PictureStale());

        // Switched back on with nothing changed: nothing to draw.
        Find<QAction>(*window, "liveRedraw")->trigger();
        QVERIFY(form.LiveRedraw());
        QVERIFY(!form.Busy());
    }

    // Edits made while live redraw is off are drawn when it is turned back on: the segment count
    // n=6 appears without Return or a click.
    void switchingLiveRedrawOnDrawsWhatChanged() {
        auto window = Drawn("button2");
        Form1& form = window->Panel();
        Find<QAction>(*window, "liveRedraw")->trigger();
        Retype(Box(form, "textBox3"), QStringLiteral("6"));
        QVERIFY(form.PictureStale());
        Find<QAction>(*window, "liveRedraw")->trigger();
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("flat"), {QStringLiteral("n=6")}));
    }

    // Return, keypad Enter and Space on a focused button, each with the mode it should draw.
    void keysPressAFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Enter on flat") << "button2" << int(Qt::Key_Return) << "flat";
        QTest::newRow("keypad Enter on phong") << "button4" << int(Qt::Key_Enter) << "phong";
        QTest::newRow("Space on gouraud") << "button3" << int(Qt::Key_Space) << "gouraud";
    }

    void keysPressAFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, mode);
        // Wireframe is drawn first so that every row switches to a different mode. The mode name
        // is then read back from `LastPress`.
        auto window = Drawn("button1");
        Form1& form = window->Panel();
        auto* target = Find<QPushButton>(form, button.toUtf8().constData());
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(Settled(form));
        QCOMPARE(QString::fromUtf8(velmora::ModeName(form.LastPress()->mode).data()), mode);
        QCOMPARE(form.Picture(), Rendered(mode));
    }

    // Alt plus the underlined letter of each mode button.
    void mnemonicsPressTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Alt+W") << int(Qt::Key_W) << "wireframe";
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "flat";
        QTest::newRow("Alt+G") << int(Qt::Key_G) << "gouraud";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "phong";
    }

    void mnemonicsPressTheButtons() {
        QFETCH(int, key);
        QFETCH(QString, mode);
        // The window starts on a mode other than the row's target: wireframe for Alt+P, phong for
        // the rest. A stale `LastPress` from the first press can therefore never pass.
        auto window = Drawn(mode == QStringLiteral("phong") ? "button1" : "button4");
        Form1& form = window->Panel();
        // Sent to the window, not to a button, so the shortcut has to be resolved through the
        // active window.
        QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
        // A mnemonic shows the button going down before it clicks.
        QTRY_COMPARE(QString::fromUtf8(velmora::ModeName(form.LastPress()->mode).data()), mode);
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(mode));
    }

    // Only the button of the shown mode is checked. The status line gives the mode, the time and
    // the number of pixels painted.
    void buttonAndStatusLineTellWhatIsShown() {
        auto window = Drawn("button2");
        Form1& form = window->Panel();
        for (const char* button : {"button1", "button2", "button3", "button4"}) {
            QCOMPARE(Find<QPushButton>(form, button)->isChecked(), QByteArray(button) == "button2");
        }
        const QImage flat = Rendered(QStringLiteral("flat"));
        // The expected count is the number of pixels in the flat reference that are not pure
        // white.
        qint64 painted = 0;
        for (int y = 0; y < flat.height(); ++y) {
            for (int x = 0; x < flat.width(); ++x) {
                painted += flat.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        const QString status = window->Status().Message();
        QVERIFY2(status.startsWith(QStringLiteral("Flat shading: drawn in ")), qPrintable(status));
        QVERIFY2(status.endsWith(QStringLiteral(" ms, %1 pixels painted").arg(painted)), qPrintable(status));

        // A refused press shows phong's empty picture.
        Box(form, "textBox1")->setText(QStringLiteral("x"));
        QTest::mouseClick(Find<QPushButton>(form, "button4"), Qt::LeftButton);
        QVERIFY(Settled(form));
        QVERIFY(Find<QPushButton>(form, "button4")->isChecked());
        QVERIFY(!Find<QPushButton>(form, "button2")->isChecked());
        QVERIFY2(window->Status().Message().startsWith(QStringLiteral("Phong shading: stopped by the error")),
                 qPrintable(window->Status().Message()));
        QVERIFY(window->Status().Message().endsWith(QStringLiteral(" 0 pixels painted")));
    }

    // Rows for `StepNumber`: the text, the number of steps, whether the box holds a count, and the
    // expected text. Real texts step their last written digit and keep the decimal mark and the
    // digit count. Counts step by one and stop at 1500. Texts that do not read as a number come
    // back unchanged.
    void stepNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("stepped");
        QTest::newRow("comma decimal") << "0,7" << 1 << false << "0,8";
        QTest::newRow("last of two decimals") << "0,75" << 1 << false << "0,76";
        // The carry keeps one decimal: 0,9 + 0,1 gives "1,0", not "1".
        QTest::newRow("carry into the units") << "0,9" << 1 << false << "1,0";
        QTest::newRow("point decimal down") << "0.05" << -1 << false << "0.04";
        QTest::newRow("below zero") << "0,0" << -1 << false << "-0,1";
        QTest::newRow("back to zero without a sign") << "-0,1" << 1 << false << "0,0";
        QTest::newRow("ten units") << "150" << 10 << false << "160";
        QTest::newRow("leading mark") << ".5" << 1 << false << "0.6";
        // Only the mantissa steps, 1 to 2, and the exponent is kept.
        QTest::newRow("mantissa of an exponent") << "1e-3" << 1 << false << "2e-3";
        QTest::newRow("blanks trimmed") << " 3 " << -1 << false << "2";
        QTest::newRow("plus kept") << "+2,5" << 1 << false << "+2,6";
        QTest::newRow("not a number") << "abc" << 1 << false << "abc";
        QTest::newRow("half typed") << "-" << 1 << false << "-";
        QTest::newRow("count") << "24" << 1 << true << "25";
        QTest::newRow("count ten") << "12" << -10 << true << "2";
        QTest::newRow("count below zero") << "0" << -1 << true << "-1";
        // 1500 is the top of a count. 1495 + 10 stops there too.
        QTest::newRow("count at the limit") << "1500" << 1 << true << "1500";
        QTest::newRow("count up to the limit") << "1495" << 10 << true << "1500";
        // A count box given a real text is left as it is.
        QTest::newRow("count written as a real") << "2,5" << 1 << true << "2,5";
    }

    void stepNumber() {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(bool, count);
        QFETCH(QString, stepped);
        QCOMPARE(velmora::StepNumber(text, steps, count ? BoxKind::Count : BoxKind::Real), stepped);
    }

    // Diffuse coefficient 0,7. Up gives 0,8, and Shift+Down takes ten steps: 0,8 − 1,0 = −0,2.
    void arrowsAndWheelStepABox() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        QLineEdit* kd = Box(form, "textBox17");
        kd->setFocus();
        QTest::keyClick(kd, Qt::Key_Up);
        QCOMPARE(kd->text(), QStringLiteral("0,8"));
        QTest::keyClick(kd, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(kd->text(), QStringLiteral("-0,2"));

        // The wheel over a box that does not have the focus.
        QLineEdit* r = Box(form, "textBox1");
        const QPointF inside(10, 10);
        // An angle delta of 120 is one wheel notch, one step up: 150 becomes 151. The event goes
        // straight to `r`, which does not have the focus.
        QWheelEvent notch(inside, r->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(r, &notch);
        QCOMPARE(r->text(), QStringLiteral("151"));
        // Half notches add up. The first −60 changes nothing, and the second completes a notch
        // down, giving 150.
        QWheelEvent half(inside, r->mapToGlobal(inside), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(r, &half);
        QCOMPARE(r->text(), QStringLiteral("151"));
        QApplication::sendEvent(r, &half);
        QCOMPARE(r->text(), QStringLiteral("150"));
        QApplication::sendEvent(r, &notch);
        // Stepping by the wheel does not move the focus; `kd` keeps it.
        QCOMPARE(QApplication::focusWidget(), kd);

        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(),
                 Rendered(QStringLiteral("phong"), {QStringLiteral("kd=-0,2"), QStringLiteral("r=151")}));
        // A step is an edit: it can be undone.
        r->undo();
        QCOMPARE(r->text(), QStringLiteral("150"));
    }

    void draggingMovesTheLight() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        QWidget* picture = Find(form, "pictureBox1");
        // A right-button drag sets the light from the point where the button is let go. Both
        // points checked below fit lx = x − 300 and lz = y − 250: (200, 400) gives −100 and 150,
        // and (350, 300) gives 50 and 50. ly reads 300.
        QTest::mousePress(picture, Qt::RightButton, Qt::NoModifier, QPoint(400, 150));
        QTest::mouseMove(picture, QPoint(200, 400));
        QTest::mouseRelease(picture, Qt::RightButton, Qt::NoModifier, QPoint(200, 400));
        QCOMPARE(Box(form, "textBox4")->text(), QStringLiteral("-100"));
        QCOMPARE(Box(form, "textBox5")->text(), QStringLiteral("300"));
        QCOMPARE(Box(form, "textBox6")->text(), QStringLiteral("150"));
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(),
                 Rendered(QStringLiteral("phong"), {QStringLiteral("lx=-100"), QStringLiteral("lz=150")}));

        // Ctrl with the left button places the light at a single click.
        QTest::mouseClick(picture, Qt::LeftButton, Qt::ControlModifier, QPoint(350, 300));
        QCOMPARE(Box(form, "textBox4")->text(), QStringLiteral("50"));
        QCOMPARE(Box(form, "textBox6")->text(), QStringLiteral("50"));

        // The left button alone does nothing.
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(Box(form, "textBox4")->text(), QStringLiteral("50"));
    }

    void overtakenPressIsNeverShown() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        QStringList shownSegments;
        // Each `Pressed` signal records the segment count m of the picture it put on screen, in
        // order.
        connect(&form, &Form1::Pressed, this,
                [&] { shownSegments << QString::fromStdString(form.LastPress()->texts.Text("m")); });
        // With n at 1500, m=1500 makes a dense mesh whose press is still running after the 20 ms
        // wait below.
        Box(form, "textBox3")->setText(QStringLiteral("1500"));
        Retype(Box(form, "textBox2"), QStringLiteral("1500"));
        // Drawing the dense mesh takes far longer than this.
        QTest::qWait(20);
        QVERIFY(form.Busy());
        // Typing 30 overtakes the dense press. The 1500 picture must never reach the screen, and
        // the last picture shown must be m=30.
        Retype(Box(form, "textBox2"), QStringLiteral("30"));
        QVERIFY(Settled(form));
        QVERIFY2(!shownSegments.contains(QStringLiteral("1500")), qPrintable(shownSegments.join(u' ')));
        QCOMPARE(shownSegments.last(), QStringLiteral("30"));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"), {QStringLiteral("m=30"), QStringLiteral("n=1500")}));
    }

    // While a press runs, only the picture shows the wait cursor. The boxes and buttons keep their
    // own cursors, and no application-wide override cursor is set.
    void busyCursorOnlyOverThePicture() {
        auto window = Drawn("button2");
        Form1& form = window->Panel();
        QWidget* picture = Find(form, "pictureBox1");
        QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);
        Box(form, "textBox3")->setText(QStringLiteral("1500"));
        Retype(Box(form, "textBox2"), QStringLiteral("1500"));
        QVERIFY(form.Busy());
        QCOMPARE(picture->cursor().shape(), Qt::WaitCursor);
        QCOMPARE(Box(form, "textBox1")->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(Find<QPushButton>(form, "button1")->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Typing goes on while the dense mesh draws.
        Retype(Box(form, "textBox2"), QStringLiteral("8"));
        QVERIFY(Settled(form));
        QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);
    }

    // Closing stops the press drawing rather than waiting for its end: the
    // dense wireframe running at the close ends cancelled, and has ended by
    // the time the window is gone. How long closing takes is measured by
    // velmora-window-bench.
    void closingDuringADensePressStopsIt() {
        auto window = Drawn("button1");
        Form1& form = window->Panel();
        std::mutex mutex;
        // Filled from the press thread through `note`, which takes `mutex`, and read under the
        // same lock after the window is gone.
        std::vector<std::string> events;  // in the order the press thread reports them
        const auto note = [&](std::string event) {
            const std::lock_guard lock(mutex);
            events.push_back(std::move(event));
        };
        std::promise<void> denseBegan;
        // The first callback of the watch runs when a press begins, with its request and control.
        // The second runs when it ends and reports whether it was cancelled.
        form.Runner().Watch(velmora::PressWatch{
            [&](const velmora::PressRequest& request, const velmora::PressControl& control) {
                const std::string segments = request.texts.Text("m");
                note("began m=" + segments);
                if (segments != "1500") {
                    return;
                }
                denseBegan.set_value();
                // Held until the close stops it, so that it cannot end first;
                // a close that never stops it lets it go on to its end.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!control.cancelled && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            },
            [&](bool cancelled) { note(cancelled ? "stopped" : "finished"); }});
        Box(form, "textBox3")->setText(QStringLiteral("1500"));
        Retype(Box(form, "textBox2"), QStringLiteral("1500"));
        // Blocks until the dense press has begun, up to 20 s, so that the close below surely meets
        // it running.
        QCOMPARE(denseBegan.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
        window->close();
        // Destroying the window must stop the dense press and wait until its thread has reported
        // its end.
        window.reset();
        const std::lock_guard lock(mutex);
        QStringList seen;
        for (const std::string& event : events) {
            seen << QString::fromStdString(event);
        }
        // Earlier presses from the retyped intermediate texts may come first. Only the last two
        // events are checked: the dense press began and ended cancelled.
        QVERIFY2(seen.size() >= 2 && seen.mid(seen.size() - 2) == QStringList({"began m=1500", "stopped"}),
                 qPrintable(seen.join(QStringLiteral(", "))));
    }

    // A press that throws (threads refused, say) draws nothing: the window
    // says why in its message, keeps the picture it had and goes on drawing.
    void aPressThatThrowsIsSaidAndTheWindowGoesOn() {
        auto window = Drawn("button4");
        Form1& form = window->Panel();
        const QImage before = form.Picture();
        // Atomic, because the press thread reads it while the test flips it on the GUI thread.
        std::atomic<bool> refuse{true};
        form.Runner().Watch(velmora::PressWatch{[&](const velmora::PressRequest&, const velmora::PressControl&) {
                                                     if (refuse) {
                                                         // Thrown on the press thread from the begin
                                                         // callback. The form must catch it and turn `what()`
                                                         // into its message.
                                                         throw std::system_error(
                                                             std::make_error_code(std::errc::resource_unavailable_try_again),
                                                             "no thread could be started");
                                                     }
                                                 },
                                                nullptr});
        Retype(Box(form, "textBox1"), QStringLiteral("100"));
        QVERIFY(Settled(form));
        // Nothing is drawn, so the picture from before the failed press stays.
        QCOMPARE(form.Picture(), before);
        QVERIFY2(form.Message().startsWith(QStringLiteral("The Phong shading could not be drawn: no thread could be "
                                                          "started")),
                 qPrintable(form.Message()));
        // Once the throwing stops, a click presses again with the r=100 already in the box, and
        // the message clears.
        refuse = false;
        QTest::mouseClick(Find<QPushButton>(form, "button4"), Qt::LeftButton);
        QVERIFY(Settled(form));
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"), {QStringLiteral("r=100")}));
        QVERIFY(form.Message().isEmpty());
    }

    void everyControlIsNamed() {
        Form1 form;
        // Every entry pairs a box's object name with its user-facing name. The name is the
        // accessible name, and the tooltip opens with it followed by ". ".
        for (const velmora::ParameterBox& box : velmora::kParameterBoxes) {
            QLineEdit* edit = Box(form, box.box.data());
            const QString name = QString::fromUtf8(box.name.data(), qsizetype(box.name.size()));
            QCOMPARE(edit->accessibleName(), name);
            QVERIFY2(edit->toolTip().startsWith(name + QStringLiteral(". ")), qPrintable(edit->toolTip()));
        }
        QVERIFY(Box(form, "textBox4")->toolTip().contains(QStringLiteral("Only the direction")));
        QVERIFY(Box(form, "textBox13")->toolTip().contains(QStringLiteral("from 0 to 1")));
        const struct {
            const char* label;
            const char* buddy;
        } groups[] = {{"label3", "textBox1"},  {"label4", "textBox18"}, {"label2", "textBox7"},  {"label7", "textBox12"},
                      {"label10", "textBox15"}, {"label5", "textBox21"}, {"label1", "textBox4"}, {"label6", "textBox22"}};
        for (const auto& group : groups) {
            QCOMPARE(Find<QLabel>(form, group.label)->buddy(), Box(form, group.buddy));
        }
        QVERIFY(Find<QPushButton>(form, "button3")->toolTip().contains(QStringLiteral("Gouraud shading (Alt+G)")));
        QCOMPARE(Find(form, "pictureBox1")->accessibleName(), QStringLiteral("picture"));
    }

    // The height `text` takes in the message area, broken as the area breaks it.
    static int NeededHeight(const velmora::MessageArea& message, const QString& text) {
        // The 10000-pixel height only bounds the measure. Breaking anywhere matches a quoted text
        // that has no spaces to break at.
        return message.fontMetrics()
            .boundingRect(QRect(0, 0, message.width(), 10000), Qt::TextWrapAnywhere, text)
            .height();
    }

    void longMessageFitsItsAreaWithTheWholeOfItInATooltip() {
        auto window = Drawn("button1");
        Form1& form = window->Panel();
        auto* message = Find<velmora::MessageArea>(form, "message");
        // A quoted text longer than a line breaks inside the word.
        Box(form, "textBox1")->setText(QString(300, u'7') + QStringLiteral("x"));
        QTest::mouseClick(Find<QPushButton>(form, "button1"), Qt::LeftButton);
        QVERIFY(Settled(form));
        QVERIFY(message->Text().startsWith(QStringLiteral("sphere radius: not a number: \"7777")));
        QVERIFY(NeededHeight(*message, message->Shown()) <= message->height());

        // A colour error's cause and place take more lines than the area has.
        Box(form, "textBox1")->setText(QStringLiteral("150"));
        // An ambient coefficient of −0,1 gives a colour error whose whole text is taller than the
        // area.
        Box(form, "textBox16")->setText(QStringLiteral("-0,1"));
        QTest::mouseClick(Find<QPushButton>(form, "button4"), Qt::LeftButton);
        QVERIFY(Settled(form));
        const QString whole = message->Text();
        QVERIFY(whole.startsWith(QStringLiteral("ambient coefficient -0,1 makes red negative; ")));
        QVERIFY(whole.endsWith(QStringLiteral("outside 0 to 255")));
        // U+2026 is the ellipsis. The shown text minus it, trimmed, must be the start of the whole
        // message.
        QVERIFY2(message->Shown().endsWith(QChar(0x2026)), qPrintable(message->Shown()));
        QVERIFY(whole.startsWith(message->Shown().chopped(1).trimmed()));
        QVERIFY(NeededHeight(*message, message->Shown()) <= message->height());
        // The whole message goes into the tooltip as rich text converted from plain text, so
        // characters in it are not read as markup.
        QCOMPARE(message->toolTip(), Qt::convertFromPlainText(whole));

        // A `ToolTip` help event, as hovering would send, must show that same text.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), message->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(message, &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), message->toolTip());
        QToolTip::hideText();
    }

    void windowFitsTheScreen() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Asking for 1×1 shrinks the window as far as its own limits allow.
        window.resize(1, 1);
        QTest::qWait(10);
        auto* scroll = Find<QScrollArea>(window, "panelScroll");
        const QSize panel = window.Panel().size();
        const QSize screen = window.screen()->availableSize();
        // The window may be wider than the screen only when the panel alone is wider still.
        QVERIFY(window.frameGeometry().width() <= std::max(screen.width(), panel.width()));
        // Below 1000×700 the window cannot show the whole panel, so the test takes the scrolling
        // branch.
        if (screen.width() >= 1000 && screen.height() >= 700) {
            // Room for all of it: at its smallest the window shows the whole panel.
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
            QVERIFY(scroll->viewport()->width() >= panel.width());
        } else {
            // A screen too small for the panel: the window fits it and the panel scrolls.
            QVERIFY2(window.frameGeometry().height() <= screen.height(),
                     qPrintable(QStringLiteral("%1 on %2").arg(window.frameGeometry().height()).arg(screen.height())));
            QVERIFY(window.frameGeometry().width() <= screen.width());
            QVERIFY(scroll->horizontalScrollBar()->maximum() > 0 || scroll->verticalScrollBar()->maximum() > 0);
        }
    }
};

// Creates the `QApplication` and runs the private slots in order. The moc file is included here
// because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(LiveWindowTest)
#include "live_window_test.moc"
