// The window on the offscreen platform, driven as a user drives it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "window/AxisMarker.h"
#include "window/Form1.h"
#include "window/MessageArea.h"
#include "tests/RenderedPicture.h"

using velmora::Form1;

// Qt Test fixture driving Form1 through clicks and typed text; each private slot builds its own
// Form1, slots ending in _data feed rows to the slot of the same name, and the private helpers and
// dir_ are shared by all of them.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // The reference picture the renderer makes for mode; each entry of sets is a name=value change
    // such as "r=100" or "dg=0,5", and an empty list leaves every value as the window's boxes
    // start.
    QImage Rendered(const QString& mode, const QStringList& sets = {}) {
        return velmora::Rendered(QDir(dir_.path()), mode, sets);
    }

    // Looks a control up by object name and type; a missing or wrongly typed control ends the
    // whole run through qFatal instead of returning null, so callers use the result unchecked.
    template <typename Widget>
    Widget* Find(Form1& form, const char* name) {
        auto* widget = form.findChild<Widget*>(QString::fromUtf8(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    // Clicks a button and waits for its picture.
    void Click(Form1& form, const char* button) {
        QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton);
        // Waits up to ten seconds, processing events, until Busy turns false, so the picture and
        // message read afterwards belong to this press.
        QVERIFY(QTest::qWaitFor([&form] { return !form.Busy(); }, 10000));
    }
    // Sets the whole text at once with setText rather than sending keys, so the box holds exactly
    // text at the next press.
    void Type(Form1& form, const char* box, const QString& text) { Find<QLineEdit>(form, box)->setText(text); }

    // One temporary directory for the fixture's life, handed to every Rendered call and removed by
    // QTemporaryDir when the fixture is destroyed.
    QTemporaryDir dir_;

private slots:
    // One row per control: object name, exact class name, geometry in form coordinates and
    // starting text. Numbers use a decimal comma, as "0,5" later reads as 0.5, and the & in a
    // button's text marks its keyboard mnemonic.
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
            {"button1", "QPushButton", {640, 368, 96, 40}, "&wireframe"},
            {"button2", "QPushButton", {640, 416, 96, 40}, "&flat"},
            {"button3", "QPushButton", {640, 464, 96, 40}, "&gouraud"},
            {"button4", "QPushButton", {640, 512, 96, 40}, "&phong"},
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
        // Each row is tagged with the control's name, so a failure report names the control.
        for (const auto& row : rows) {
            QTest::newRow(row.name) << QString::fromUtf8(row.name) << QString::fromUtf8(row.kind) << row.geometry
                                    << QString::fromUtf8(row.text);
        }
    }

    // A fresh Form1 per row also rechecks the title and the fixed 848 by 557 size. The picture box
    // matches none of the three casts, so its empty text column is never compared.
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
        // className gives the most derived class, so a subclass of the expected kind fails the
        // row.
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

    // Starting on button1, 26 Tab presses must visit the 27 names in order; the last, button1
    // again, shows the chain wraps round. Labels and the picture box are absent from the list, so
    // they never take focus.
    void focusOrder() {
        Form1 form;
        form.show();
        // Focus exists only in an active window, and focusWidget is dereferenced below without a
        // null check.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList expected = QStringLiteral(
            "button1 button2 textBox1 textBox2 textBox3 textBox4 textBox5 textBox6 button3 button4 textBox7 "
            "textBox8 textBox9 textBox12 textBox11 textBox10 textBox15 textBox14 textBox13 textBox18 textBox17 "
            "textBox16 textBox21 textBox20 textBox19 textBox22 button1").split(u' ');
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
        for (qsizetype k = 1; k < expected.size(); ++k) {
            // The key goes to whichever control holds focus now, since each press moves it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), expected[k]);
        }
    }

    // Pairs each button with the mode whose reference picture it must reproduce.
    void buttonsDrawWhatTheRendererDraws_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::newRow("wireframe") << "button1" << "wireframe";
        QTest::newRow("flat") << "button2" << "flat";
        QTest::newRow("gouraud") << "button3" << "gouraud";
        QTest::newRow("phong") << "button4" << "phong";
    }

    // A press on a fresh form, with every box at its starting text, must leave no message and a
    // picture equal pixel for pixel to Rendered(mode).
    void buttonsDrawWhatTheRendererDraws() {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        Form1 form;
        form.show();
        Click(form, button.toUtf8().constData());
        QCOMPARE(form.Message(), QString());
        const QImage expected = Rendered(mode);
        // Rejects a null reference before it is compared with the window's picture.
        QVERIFY(!expected.isNull());
        QCOMPARE(form.Picture(), expected);
    }

    void refusedTextIsNamedAndFocused() {
        Form1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // A good phong press first puts a picture on screen, so the white check below shows a
        // refusal clears it rather than leaving it there.
        Click(form, "button4");
        Type(form, "textBox1", QStringLiteral("100"));
        Type(form, "textBox14", QStringLiteral("0,5"));
        Type(form, "textBox13", QStringLiteral("bleu"));
        Type(form, "textBox22", QStringLiteral("7"));
        Click(form, "button3");

        // The refusal names the field and quotes the text; focus then moves to the refused box
        // with its whole text selected.
        QCOMPARE(form.Message(), QStringLiteral("diffuse colour blue: not a number: \"bleu\""));
        auto* refused = Find<QLineEdit>(form, "textBox13");
        QCOMPARE(QApplication::focusWidget(), refused);
        QCOMPARE(refused->selectedText(), QStringLiteral("bleu"));
        QImage blank(form.Picture().size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(form.Picture(), blank);
        // r and dg take their new texts, while db keeps 1 and h keeps 3 rather than the typed 7,
        // so textBox22's change does not reach the values of this refused press.
        QCOMPARE(form.Values().r, 100.0);
        QCOMPARE(form.Values().dg, 0.5);
        QCOMPARE(form.Values().db, 1.0);
        QCOMPARE(form.Values().h, 3.0);

        // The user carries on: mending the text draws again.
        Type(form, "textBox13", QStringLiteral("1"));
        Click(form, "button3");
        QCOMPARE(form.Message(), QString());
        // The reference takes all three typed changes, h=7 included, so the mended press uses the
        // text the refused press did not take.
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("gouraud"), {QStringLiteral("r=100"), QStringLiteral("dg=0,5"),
                                                                      QStringLiteral("h=7")}));
    }

    void colourErrorKeepsWhatWasDrawn() {
        // Lit from the left with a slightly negative ambient product: red
        // fails partway along a row, after thousands of pixels were drawn.
        Form1 form;
        form.show();
        // The picture before any press, to show the failed press still drew something.
        const QImage before = form.Picture();
        Type(form, "textBox16", QStringLiteral("-0,01"));  // ka
        Type(form, "textBox15", QStringLiteral("1"));      // diffuse red
        Type(form, "textBox20", QStringLiteral("0"));      // ambient green
        Type(form, "textBox19", QStringLiteral("0"));      // ambient blue
        // textBox4 to textBox6 are the light position, named lx, ly and lz in the reference
        // settings below.
        Type(form, "textBox4", QStringLiteral("-1000"));
        Type(form, "textBox5", QStringLiteral("0"));
        Type(form, "textBox6", QStringLiteral("1000"));
        Click(form, "button4");
        // The message gives the cause first and then the failing pixel; the picture must equal a
        // reference render with the same seven changes, which likewise keeps the pixels drawn
        // before the failure.
        QVERIFY(form.Message().startsWith(QStringLiteral("ambient coefficient -0,01 makes red negative; ")));
        QVERIFY(form.Message().contains(QStringLiteral("colour out of range at pixel (405, 356)")));
        QVERIFY(form.Picture() != before);
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("phong"),
                                          {QStringLiteral("ka=-0,01"), QStringLiteral("dr=1"), QStringLiteral("ag=0"),
                                           QStringLiteral("ab=0"), QStringLiteral("lx=-1000"), QStringLiteral("ly=0"),
                                           QStringLiteral("lz=1000")}));
    }

    // Every box from textBox4 to textBox22, 19 in all, holds "oops", yet the wireframe press
    // leaves no message and matches the default reference, so none of those boxes refuses it.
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

    // What the picture area shows, with the axis marker's corner painted
    // over in one colour; and whether the marker was there.
    static QImage ShownWithoutMarker(QWidget& picture, bool* markerShown) {
        // grab paints the widget as the screen shows it, axis marker included; RGB32 puts it in
        // one pixel format for comparison.
        QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage beforeCover = shown.copy(velmora::kAxisMarkerArea);
        QPainter(&shown).fillRect(velmora::kAxisMarkerArea, Qt::magenta);
        *markerShown = beforeCover != shown.copy(velmora::kAxisMarkerArea);
        return shown;
    }

    // Takes the image by value, so painting detaches it and the caller's picture is left as is;
    // covering the same area hides the marker on both sides of a comparison.
    static QImage WithoutMarker(QImage picture) {
        QPainter(&picture).fillRect(velmora::kAxisMarkerArea, Qt::magenta);
        return picture;
    }

    void refusedTextIsShownSafely() {
        Form1 form;
        form.show();
        Type(form, "textBox1", QStringLiteral("\x1b[2J\n\u202e<b>9</b>"));
        Click(form, "button1");
        QCOMPARE(form.Message(), QStringLiteral("sphere radius: not a number: \"\\x1b[2J\\n\\u202e<b>9</b>\""));
        // Markup in a box is shown as typed, in the tooltip too.
        auto* message = Find<velmora::MessageArea>(form, "message");
        // Qt::convertFromPlainText turns < and > into entities, so the tooltip shows <b> as text
        // instead of bold.
        QCOMPARE(message->toolTip(), Qt::convertFromPlainText(form.Message()));
        QVERIFY(message->toolTip().contains(QStringLiteral("&lt;b&gt;")));

        // Of 100000 ones the box keeps 32767; the message calls the text out of range and quotes a
        // shortened start ending in an ellipsis, then the full count, all within 150 characters.
        Type(form, "textBox1", QString(100000, u'1'));
        Click(form, "button1");
        // A line edit holds at most 32767 characters.
        QVERIFY2(form.Message().endsWith(QStringLiteral("\u2026\" (32767 characters)")), qPrintable(form.Message()));
        QVERIFY(form.Message().startsWith(QStringLiteral("sphere radius: out of range: ")));
        QVERIFY(form.Message().size() < 150);
    }

    // After a flat press the screen must show Picture() outside the marker corner, with a marker
    // there; hiding, reshowing and shrinking the window to 400 by 300 must keep the controls where
    // they were and the picture on screen.
    void pictureSurvivesRepaintAndResize() {
        Form1 form;
        form.show();
        // Waits until the window is exposed, so the grab below reads a painted widget.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Click(form, "button2");
        QCOMPARE(form.Picture(), Rendered(QStringLiteral("flat")));
        auto* picture = Find<QWidget>(form, "pictureBox1");
        bool marker = false;
        QCOMPARE(ShownWithoutMarker(*picture, &marker), WithoutMarker(form.Picture()));
        QVERIFY(marker);
        form.hide();
        form.show();
        form.resize(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The shrunken window is smaller than the picture box, yet the box and button4 keep their
        // geometry.
        QCOMPARE(picture->geometry(), QRect(8, 8, 624, 544));
        QCOMPARE(Find<QWidget>(form, "button4")->geometry(), QRect(640, 512, 96, 40));
        QCOMPARE(ShownWithoutMarker(*picture, &marker), WithoutMarker(form.Picture()));
    }
};

// Creates the QApplication every widget here needs and runs each private slot of WindowTest.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
