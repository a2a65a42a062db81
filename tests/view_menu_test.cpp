// The View menu of the window on the offscreen platform, chosen as a user
// chooses it, against what velmora-render writes for the same view.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Form1.h"
#include "app/MainWindow.h"
#include "render/Views.h"

using velmora::Form1;
using velmora::MainWindow;

class ViewMenuTest : public QObject {
    Q_OBJECT

private:
    // The picture velmora-render writes with these arguments.
    QImage Rendered(QStringList arguments) {
        const QString png = dir_.filePath(QStringLiteral("view.png"));
        arguments << QStringLiteral("--output") << png;
        QProcess::execute(QStringLiteral(VELMORA_RENDER), arguments);
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }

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
            qFatal("no entry %s", qPrintable(name));
        }
        return action;
    }

    void Click(MainWindow& window, const char* button) {
        QTest::mouseClick(window.Panel().findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }

    QString Status(MainWindow& window) {
        return window.statusBar()->findChild<QLabel*>(QStringLiteral("viewStatus"))->text();
    }

    QTemporaryDir dir_;

private slots:
    void everyViewAndOverlayHasAnEntry() {
        MainWindow window;
        for (const velmora::ViewInfo& info : velmora::kViewTable) {
            QAction* entry = Entry(window, QStringLiteral("view_") + QString::fromUtf8(info.name.data(), info.name.size()));
            QCOMPARE(entry->text(), QString::fromUtf8(info.title.data(), info.title.size()));
            QCOMPARE(entry->isChecked(), info.kind == velmora::ViewKind::Press);
        }
        for (const velmora::OverlayInfo& info : velmora::kOverlayTable) {
            QVERIFY(!Entry(window, QStringLiteral("overlay_") + QString::fromUtf8(info.name.data(), info.name.size()))
                         ->isChecked());
        }
        QVERIFY(Entry(window, QStringLiteral("diff_first_gouraud"))->isChecked());
        QVERIFY(Entry(window, QStringLiteral("diff_second_phong"))->isChecked());
        QVERIFY(Entry(window, QStringLiteral("gain_16"))->isChecked());
    }

    void gridShowsAllFourModesAtOnce() {
        MainWindow window;
        window.show();
        Entry(window, QStringLiteral("view_grid"))->trigger();
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("grid")}));
        QVERIFY(Status(window).startsWith(QStringLiteral("All four modes")));
        // The picture area shows it whole, at half size.
        const QImage shown = window.Panel().findChild<QWidget*>(QStringLiteral("pictureBox1"))->grab().toImage();
        QCOMPARE(shown.size(), QSize(624, 544));
        QVERIFY(shown.pixel(150, 120) != qRgb(255, 255, 255));  // wireframe, top left
        QVERIFY(shown.pixel(450, 390) != qRgb(255, 255, 255));  // phong, bottom right
    }

    void differenceChoicesShowTheDifference() {
        MainWindow window;
        window.show();
        Click(window, "button3");
        Entry(window, QStringLiteral("diff_first_flat"))->trigger();
        QVERIFY(Entry(window, QStringLiteral("view_diff"))->isChecked());
        QCOMPARE(window.Panel().Picture(),
                 Rendered({QStringLiteral("--diff"), QStringLiteral("flat,phong")}));
        QVERIFY(Status(window).contains(QStringLiteral("flat against phong: ")));
        QVERIFY(Status(window).contains(QStringLiteral("pixels differ")));
        Entry(window, QStringLiteral("gain_64"))->trigger();
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--diff"), QStringLiteral("flat,phong"),
                                                     QStringLiteral("--gain"), QStringLiteral("64")}));
        // Another button shows the same difference again.
        Click(window, "button1");
        QVERIFY(Status(window).contains(QStringLiteral("shown 64 times as bright")));
    }

    void termViewsShowTheModePressed() {
        MainWindow window;
        window.show();
        Entry(window, QStringLiteral("view_ambient"))->trigger();
        QCOMPARE(window.Panel().Picture().pixel(300, 250), qRgb(255, 255, 255));  // nothing pressed yet
        QCOMPARE(Status(window), QStringLiteral("Press a button to see its ambient term only"));
        Click(window, "button4");
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("ambient"),
                                                     QStringLiteral("--mode"), QStringLiteral("phong")}));
        Entry(window, QStringLiteral("view_specular"))->trigger();
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("specular"),
                                                     QStringLiteral("--mode"), QStringLiteral("phong")}));
        Click(window, "button2");
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("specular"),
                                                     QStringLiteral("--mode"), QStringLiteral("flat")}));
        QCOMPARE(Status(window), QStringLiteral("flat shading: specular term only"));
        Click(window, "button1");
        QVERIFY(Status(window).contains(QStringLiteral("needs a lit mode")));
        Entry(window, QStringLiteral("view_clipping"))->trigger();
        Click(window, "button3");
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--view"), QStringLiteral("clipping"),
                                                     QStringLiteral("--mode"), QStringLiteral("gouraud")}));
    }

    void overlaysComeAndGo() {
        MainWindow window;
        window.show();
        Click(window, "button4");
        const QImage plain = window.Panel().Picture();
        Entry(window, QStringLiteral("overlay_mesh"))->trigger();
        Entry(window, QStringLiteral("overlay_light"))->trigger();
        QCOMPARE(window.Panel().Picture(), Rendered({QStringLiteral("--mode"), QStringLiteral("phong"),
                                                     QStringLiteral("--overlay"), QStringLiteral("mesh,light")}));
        Entry(window, QStringLiteral("overlay_mesh"))->trigger();
        Entry(window, QStringLiteral("overlay_light"))->trigger();
        QCOMPARE(window.Panel().Picture(), plain);
        QCOMPARE(Status(window), QString());
    }
};

QTEST_MAIN(ViewMenuTest)
#include "view_menu_test.moc"
