// The status line on the offscreen platform: one message at a time, cut to
// its room with the whole in its tooltip; a press that paints nothing says
// why; the empty picture carries a quiet hint until the first press.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QtTest>

#include "window/Form1.h"
#include "window/MainWindow.h"
#include "window/PictureBox.h"
#include "window/StatusMessage.h"

using velmora::MainWindow;

class StatusLineTest : public QObject {
    Q_OBJECT

private:
    // Clicks the panel button found by object name, then waits up to 20 seconds for the panel to
    // stop being busy. Every later check therefore reads the status and picture of a finished
    // press.
    static void Press(MainWindow& window, const char* button) {
        QTest::mouseClick(window.Panel().findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        // On timeout QVERIFY returns only from Press. The test is already marked failed, but the
        // caller goes on running.
        QVERIFY(QTest::qWaitFor([&window] { return !window.Panel().Busy(); }, 20000));
    }

    // The texts the status line shows at once.
    static QStringList ShownTexts(MainWindow& window) {
        QStringList shown;
        // Only visible, non-empty labels count. Two counted labels would mean two messages
        // standing side by side on the line.
        for (const QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                shown << label->text();
            }
        }
        return shown;
    }

    // Pixels of the picture area, as on screen, that are neither white nor
    // the picture's own, in the band where the hint stands.
    static int HintPixels(MainWindow& window) {
        QWidget* area = window.Panel().findChild<QWidget*>(QStringLiteral("pictureBox1"));
        // Converted to RGB32 so that pixel() gives values comparable with the panel's picture.
        const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& picture = window.Panel().Picture();
        int hint = 0;
        // The band is x 100 to 523 and y 250 to 294, a rectangle of 424 by 45, or 19080 pixels.
        // Each pixel differing from the picture counts once.
        for (int y = 250; y < 295; ++y) {
            for (int x = 100; x < 524; ++x) {
                hint += shown.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
            }
        }
        return hint;
    }

private slots:
    // hover says whether the pointer is made to rest on the picture. said is an extra message
    // given after the press, with an empty value meaning none.
    void oneMessageAtATimeCutToItsRoom_data() {
        QTest::addColumn<bool>("hover");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");  // the start of the message shown
        const QString lesson =
            QStringLiteral("A light behind the sphere leaves most of it to the ambient term, yet specular light still "
                           "appears where the reflection turns toward the viewer, whatever the angle to the light "
                           "is: the reflection model adds it wherever R.V is positive.");
        // With no hover and nothing said, the line keeps the report of the phong press.
        QTest::newRow("the press alone") << false << QString() << QStringLiteral("Phong shading: drawn in ");
        QTest::newRow("the pixel under the pointer over the press") << true << QString() << QStringLiteral("(300, 250)");
        // The lesson is well over 150 characters, so the check below expects it cut with an
        // ellipsis. Its first 40 characters must still begin the full message.
        QTest::newRow("a long lesson text over the press") << false << lesson << lesson.left(40);
        QTest::newRow("the pixel under the pointer over a long text") << true << lesson << QStringLiteral("(300, 250)");
    }

    void oneMessageAtATimeCutToItsRoom() {
        QFETCH(bool, hover);
        QFETCH(QString, said);
        QFETCH(QString, expected);
        MainWindow window;
        window.show();
        Press(window, "button4");
        if (!said.isEmpty()) {
            window.Status().Say(said);
        }
        velmora::PictureBox& picture = window.Panel().PictureArea();
        if (hover) {
            // The Hovered signal is emitted directly with (300, 250), and the pixel message must
            // start with that point.
            emit picture.Hovered(QPoint(300, 250));
        }
        const QStringList shown = ShownTexts(window);
        // Exactly one text may show, so a hover or a said text replaces the press report rather
        // than joining it.
        QCOMPARE(shown.size(), 1);
        const velmora::StatusMessage& line = window.Status();
        QVERIFY2(line.Message().startsWith(expected), qPrintable(line.Message()));
        // Whatever is shown must fit the label's contents width in its own font.
        QVERIFY(line.fontMetrics().horizontalAdvance(shown.front()) <= line.contentsRect().width());
        // Over 150 characters, the shown text must end with an ellipsis. At or under 150, it must
        // be the whole message.
        if (line.Message().size() > 150) {
            QVERIFY2(shown.front().endsWith(QStringLiteral("…")), qPrintable(shown.front()));
        } else {
            QCOMPARE(shown.front(), line.Message());
        }
        // The tooltip is HTML. Its plain text, with no-break spaces (U+00A0) turned back into
        // spaces, must equal the whole message.
        QCOMPARE(QTextDocumentFragment::fromHtml(line.toolTip()).toPlainText().replace(QChar(0xa0), QLatin1Char(' ')),
                 line.Message());
        // The pointer leaves: the message before it comes back.
        if (hover) {
            emit picture.Left();
            // After the pointer leaves, the line falls back to the said text if one was given,
            // otherwise to the panel's own status.
            QCOMPARE(line.Message(), said.isEmpty() ? window.Panel().Status() : said);
        }
    }

    void pressThatPaintsNothingSaysWhy_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("radius");
        // A row with a reason expects " 0 pixels painted: " followed by it. A row without one
        // expects no mention of the radius and no zero count at the end.
        QTest::addColumn<QString>("why");  // empty: no reason given
        const QString negative = QStringLiteral("the sphere radius is negative, which turns the mesh inside out, and ");
        QTest::newRow("phong, negative radius") << "button4" << "-100" << negative + "phong draws no quad of it";
        QTest::newRow("gouraud, negative radius") << "button3" << "-100" << negative + "gouraud draws no quad of it";
        QTest::newRow("wireframe, radius 0") << "button1" << "0" << QStringLiteral("the sphere radius is 0");
        QTest::newRow("flat paints with a negative radius") << "button2" << "-100" << QString();
        QTest::newRow("wireframe paints with a negative radius") << "button1" << "-100" << QString();
        QTest::newRow("phong, the default radius") << "button4" << "100" << QString();
    }

    void pressThatPaintsNothingSaysWhy() {
        QFETCH(QString, button);
        QFETCH(QString, radius);
        QFETCH(QString, why);
        MainWindow window;
        window.show();
        // textBox1 is set before the press, so the press reads this radius.
        window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox1"))->setText(radius);
        Press(window, qPrintable(button));
        const QString status = window.Status().Message();
        // Every row, painted or not, must still report a drawing time.
        QVERIFY2(status.contains(QStringLiteral(" drawn in ")), qPrintable(status));
        if (why.isEmpty()) {
            QVERIFY2(!status.contains(QStringLiteral("radius")), qPrintable(status));
            QVERIFY2(!status.endsWith(QStringLiteral(" 0 pixels painted")), qPrintable(status));
        } else {
            QVERIFY2(status.contains(QStringLiteral(" 0 pixels painted: ") + why), qPrintable(status));
        }
    }

    void emptyPictureCarriesAQuietHint() {
        MainWindow window;
        window.show();
        // Before any press, more than 100 pixels of the band must differ from the picture.
        QVERIFY(HintPixels(window) > 100);
        // A refused press shows an empty picture, which is a picture: the hint goes.
        window.Panel().findChild<QLineEdit*>(QStringLiteral("textBox1"))->setText(QStringLiteral("x"));
        Press(window, "button4");
        QCOMPARE(HintPixels(window), 0);
    }
};

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
