// The window on the offscreen platform, driven as a user drives it.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

#include "app/Form1.h"

using velmora::Form1;

class WindowTest : public QObject {
    Q_OBJECT

private:
    // The picture velmora-render writes for a mode with these settings.
    QImage Rendered(const QString& mode, const QStringList& sets = {}) {
        const QString png = dir_.filePath(mode + QStringLiteral(".png"));
        QStringList arguments{QStringLiteral("--mode"), mode, QStringLiteral("--output"), png};
        for (const QString& set : sets) {
            arguments << QStringLiteral("--set") << set;
        }
        QProcess::execute(QStringLiteral(VELMORA_RENDER), arguments);
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

    template <typename Widget>
    Widget* Find(Form1& form, const char* name) {
        auto* widget = form.findChild<Widget*>(QString::fromUtf8(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    void Click(Form1& form, const char* button) { QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton); }

    // A click on a button as the window system delivers it: made at `made`
    // (milliseconds on the input clock), pressed and released.
    static std::array<QInputEvent*, 2> ClickEvents(QPushButton* button, quint64 made, bool keyboard) {
        std::array<QInputEvent*, 2> events{};
        if (keyboard) {
            events = {new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")),
                      new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "))};
        } else {
            const QPointF centre = QRectF(button->rect()).center();
            const QPointF global = button->mapToGlobal(centre);
            events = {new QMouseEvent(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier),
                      new QMouseEvent(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
                                      Qt::NoButton, Qt::NoModifier)};
        }
        for (QInputEvent* event : events) {
            event->setTimestamp(made);
        }
        return events;
    }
    // Delivers the click now.
    static void SendClick(QPushButton* button, quint64 made, bool keyboard = false) {
        for (QInputEvent* event : ClickEvents(button, made, keyboard)) {
            QApplication::sendEvent(button, event);
            delete event;
        }
    }
    // Queues the click, as input made during a press waits for it to end.
    static void PostClick(QPushButton* button, quint64 made, bool keyboard = false) {
        for (QInputEvent* event : ClickEvents(button, made, keyboard)) {
            QApplication::postEvent(button, event);
        }
    }
    // Input clock times after any that Qt Test has used so far.
    static quint64 FreshTime() { return static_cast<quint64>(QTest::lastMouseTimestamp) + 1000000; }
    void Type(Form1& form, const char* box, const QString& text) { Find<QLineEdit>(form, box)->setText(text); }

    QTemporaryDir dir_;

private slots:
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        const struct {
            const char* name;
            const char* kind;
            QRect geometry;
            const char* text;
        } rows[] = {
            {"pictureBox1", "velmora::PictureBox", {8, 8, 624, 544}, ""},
            {"button1", "QPushButton", {640, 368, 96, 40}, "wireframe"},
            {"button2", "QPushButton", {640, 416, 96, 40}, "flat"},
            {"button3", "QPushButton", {640, 464, 96, 40}, "gouraud"},
            {"button4", "QPushButton", {640, 512, 96, 40}, "phong"},
            {"textBox1", "QLineEdit", {640, 24, 96, 20}, "150"},
            {"textBox2", "QLineEdit", {640, 56, 96, 20}, "24"},
            {"textBox3", "QLineEdit", {640, 88, 96, 20}, "12"},
            {"textBox4", "QLineEdit", {640, 136, 96, 20}, "300"},
            {"textBox5", "QLineEdit", {640, 168, 96, 20}, "300"},
            {"textBox6", "QLineEdit", {640, 200, 96, 20}, "50"},
            {"textBox7", "QLineEdit", {744, 136, 96, 20}, "1"},
            {"textBox8", "QLineEdit", {744, 168, 96, 20}, "1"},
            {"textBox9", "QLineEdit", {744, 200, 96, 20}, "1"},
            {"textBox10", "QLineEdit", {640, 304, 96, 20}, "1"},
            {"textBox11", "QLineEdit", {640, 272, 96, 20}, "1"},
            {"textBox12", "QLineEdit", {640, 240, 96, 20}, "1"},
            {"textBox13", "QLineEdit", {744, 304, 96, 20}, "1"},
            {"textBox14", "QLineEdit", {744, 272, 96, 20}, "0"},
            {"textBox15", "QLineEdit", {744, 240, 96, 20}, "0"},
            {"textBox16", "QLineEdit", {744, 88, 96, 20}, "0,1"},
            {"textBox17", "QLineEdit", {744, 56, 96, 20}, "0,7"},
            {"textBox18", "QLineEdit", {744, 24, 96, 20}, "0,2"},
            {"textBox19", "QLineEdit", {744, 408, 96, 20}, "1"},
            {"textBox20", "QLineEdit", {744, 376, 96, 20}, "1"},
            {"textBox21", "QLineEdit", {744, 344, 96, 20}, "1"},
            {"textBox22", "QLineEdit", {640, 344, 96, 20}, "3"},
            {"label1", "QLabel", {640, 120, 100, 16}, "light position"},
            {"label2", "QLabel", {744, 120, 100, 16}, "light color"},
            {"label3", "QLabel", {640, 8, 100, 16}, "sphere"},
            {"label4", "QLabel", {744, 8, 100, 16}, "coefficients s,d,a"},
            {"label5", "QLabel", {744, 328, 100, 16}, "ambient color"},
            {"label6", "QLabel", {640, 328, 100, 16}, "h"},
            {"label7", "QLabel", {640, 224, 100, 16}, "specular color"},
            {"label10", "QLabel", {744, 224, 100, 16}, "diffuse color"},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.kind) << row.geometry
                                    << QString::fromUtf8(row.text);
        }
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        Form1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form.size(), QSize(848, 557));
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(QString::fromUtf8(widget->metaObject()->className()), kind);
        QCOMPARE(widget->geometry(), geometry);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(box->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
        }
    }

    void focusOrder() {
        Form1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList expected = QStringLiteral(
            "button1 button2 textBox1 textBox2 textBox3 textBox4 textBox5 textBox6 button3 button4 textBox7 "
            "textBox8 textBox9 textBox12 textBox11 textBox10 textBox15 textBox14 textBox13 textBox18 textBox17 "
            "textBox16 textBox21 textBox20 textBox19 textBox22 button1").split(u' ');
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
        for (qsizetype k = 1; k < expected.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), expected[k]);
        }
    }

    void buttonsDrawWhatTheRendererDraws_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::newRow("wireframe") << "button1" << "wireframe";
        QTest::newRow("flat") << "button2" << "flat";
        QTest::newRow("gouraud") << "button3" << "gouraud";
        QTest::newRow("phong") << "button4" << "phong";
    }

    void buttonsDrawWhatTheRendererDraws() {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        Form1 form;
        form.show();
        Click(form, button.toUtf8().constData());
        QCOMPARE(form.Message(), QString());
        const QImage expected = Rendered(mode);
        QVERIFY(!expected.isNull());
        QCOMPARE(form.Picture(), expected);
    }

    void refusedTextIsNamedAndFocused() {
        Form1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Click(form, "button4");
        Type(form, "textBox1", QStringLiteral("100"));
        Type(form, "textBox14", QStringLiteral("0,5"));
        Type(form, "textBox13", QStringLiteral("bleu"));
        Type(form, "textBox22", QStringLiteral("7"));
        Click(form, "button3");

        QVERIFY(form.Message().contains(QStringLiteral("diffuse color, blue")));
        QVERIFY(form.Message().contains(QStringLiteral("\"bleu\"")));
        auto* refused = Find<QLineEdit>(form, "textBox13");
        QCOMPARE(QApplication::focusWidget(), refused);
        QCOMPARE(refused->selectedText(), QStringLiteral("bleu"));
        QImage blank(form.Picture().size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(form.Picture(), blank);
        QCOMPARE(form.Values().r, 100.0);
        QCOMPARE(form.Values().dg, 0.5);
        QCOMPARE(form.Values().db, 1.0);
        QCOMPARE(form.Values().h, 3.0);

        // The user carries on: mending the text draws again.
        Type(form, "textBox13", QStringLiteral("1"));
        Click(form, "button3");
        QCOMPARE(form.Message(), QString());
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("gouraud"), {QStringLiteral("r=100"), QStringLiteral("dg=0,5"),
                                                                      QStringLiteral("h=7")}));
    }

    void colourErrorKeepsWhatWasDrawn() {
        // Lit from the left with a slightly negative ambient product: red
        // fails partway along a row, after thousands of pixels were drawn.
        Form1 form;
        form.show();
        const QImage before = form.Picture();
        Type(form, "textBox16", QStringLiteral("-0,01"));  // ka
        Type(form, "textBox15", QStringLiteral("1"));      // diffuse red
        Type(form, "textBox20", QStringLiteral("0"));      // ambient green
        Type(form, "textBox19", QStringLiteral("0"));      // ambient blue
        Type(form, "textBox4", QStringLiteral("-1000"));
        Type(form, "textBox5", QStringLiteral("0"));
        Type(form, "textBox6", QStringLiteral("1000"));
        Click(form, "button4");
        QVERIFY(form.Message().contains(QStringLiteral("colour out of range at pixel (405, 356)")));
        QVERIFY(form.Picture() != before);
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"),
                                          {QStringLiteral("ka=-0,01"), QStringLiteral("dr=1"), QStringLiteral("ag=0"),
                                           QStringLiteral("ab=0"), QStringLiteral("lx=-1000"), QStringLiteral("ly=0"),
                                           QStringLiteral("lz=1000")}));
    }

    void wireframeIgnoresTheLightingBoxes() {
        Form1 form;
        form.show();
        for (int k = 4; k <= 22; ++k) {
            Type(form, QStringLiteral("textBox%1").arg(k).toUtf8().constData(), QStringLiteral("oops"));
        }
        Click(form, "button1");
        QCOMPARE(form.Message(), QString());
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("wireframe")));
    }

    void clicksMadeDuringAPressAreDropped_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void clicksMadeDuringAPressAreDropped() {
        QFETCH(bool, keyboard);
        Form1 form;
        form.show();
        // A press long enough to click into: a dense mesh.
        Type(form, "textBox2", QStringLiteral("1500"));
        Type(form, "textBox3", QStringLiteral("1500"));
        const QStringList dense{QStringLiteral("m=1500"), QStringLiteral("n=1500")};
        const QImage wireframe = Rendered(QStringLiteral("wireframe"), dense);
        // Twice: the late delivery of the first round's clicks must not
        // blur when the second press ends.
        quint64 start = FreshTime();
        qint64 pressed = 0;
        for (int round = 0; round < 2; ++round) {
            start += static_cast<quint64>(pressed) + 1000;
            // Made 40 ms and 80 ms into the press; delivered after it.
            PostClick(Find<QPushButton>(form, "button2"), start + 40, keyboard);
            PostClick(Find<QPushButton>(form, "button4"), start + 80, keyboard);
            QElapsedTimer press;
            press.start();
            SendClick(Find<QPushButton>(form, "button1"), start);
            pressed = press.elapsed();
            QVERIFY2(pressed > 100, "the press was too short to click into");
            QCoreApplication::processEvents();
            QCOMPARE(form.Picture(), wireframe);
        }

        // A click made after the press has ended runs.
        SendClick(Find<QPushButton>(form, "button2"), start + static_cast<quint64>(pressed) + 1000, keyboard);
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("flat"), dense));
    }

    void aCloseRequestWaitsForOnePressOnly() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Type(form, "textBox2", QStringLiteral("1500"));
        Type(form, "textBox3", QStringLiteral("1500"));
        const quint64 start = FreshTime();
        for (int k = 1; k <= 5; ++k) {
            PostClick(Find<QPushButton>(form, "button2"), start + static_cast<quint64>(10 * k));
        }
        QCoreApplication::postEvent(form.windowHandle(), new QCloseEvent);
        QElapsedTimer timer;
        timer.start();
        SendClick(Find<QPushButton>(form, "button1"), start);
        const qint64 pressed = timer.restart();
        QCoreApplication::processEvents();
        QVERIFY(!form.isVisible());
        QVERIFY2(timer.elapsed() < pressed, "the clicks made during the press ran before the close");
    }

    void refusedTextIsShownSafely() {
        Form1 form;
        form.show();
        Type(form, "textBox1", QStringLiteral("\x1b[2J\n\u202e<b>9</b>"));
        Click(form, "button1");
        QCOMPARE(form.Message(), QStringLiteral("sphere, radius (textBox1): \"\\x1b[2J\\n\\u202e<b>9</b>\" is not a number"));
        QCOMPARE(Find<QLabel>(form, "message")->textFormat(), Qt::PlainText);

        Type(form, "textBox1", QString(100000, u'1'));
        Click(form, "button1");
        // A line edit holds at most 32767 characters.
        QVERIFY2(form.Message().endsWith(QStringLiteral("\u2026\" (32767 characters) is out of range")),
                 qPrintable(form.Message()));
        QVERIFY(form.Message().size() < 150);
    }

    void pictureSurvivesRepaintAndResize() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Click(form, "button2");
        auto* picture = Find<QWidget>(form, "pictureBox1");
        QCOMPARE(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), form.Picture());
        form.hide();
        form.show();
        form.resize(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(picture->geometry(), QRect(8, 8, 624, 544));
        QCOMPARE(Find<QWidget>(form, "button4")->geometry(), QRect(640, 512, 96, 40));
        QCOMPARE(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), form.Picture());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
