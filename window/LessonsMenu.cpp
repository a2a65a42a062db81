// Lessons: the setups built into the program, each a classic lesson.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>

#include <algorithm>
#include <array>

#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/SetupActions.h"
#include "desktop/SetupFile.h"
#include "render/Messages.h"

namespace velmora {

namespace {

// Where the build puts the lessons (lessons/*.velmora in the source tree).
constexpr char kLessonFolder[] = ":/lessons";

// The order in which the lessons are taught: one idea at a time, each
// building on the one before. A lesson file not listed comes last.
constexpr std::array<const char*, 10> kTeachingOrder = {
    "ambient-only.velmora",
    "flat-facets-on-a-coarse-mesh.velmora",
    "gouraud-loses-the-highlight.velmora",
    "low-exponent-broad-highlight.velmora",
    "high-exponent-small-highlight.velmora",
    "light-behind-the-sphere.velmora",
    "specular-on-the-lit-side-only.velmora",
    "blinn-phong-broadens-the-highlight.velmora",
    "blinn-phong-at-four-times-the-exponent.velmora",
    "extrapolated-rows-on-a-dense-mesh.velmora",
};

std::size_t PlaceInTeaching(const QString& file) {
    const auto listed = std::find_if(kTeachingOrder.begin(), kTeachingOrder.end(),
                                     [&file](const char* name) { return file == QLatin1String(name); });
    return static_cast<std::size_t>(listed - kTeachingOrder.begin());
}

// "gouraud-loses-the-highlight.velmora" becomes "Gouraud loses the highlight".
QString TitleOf(const QString& file) {
    QString title = QFileInfo(file).completeBaseName().replace(QLatin1Char('-'), QLatin1Char(' '));
    if (!title.isEmpty()) {
        title[0] = title[0].toUpper();
    }
    return title;
}

}  // namespace

void AddLessonsMenu(MainWindow& window, SetupActions& actions) {
    QMenu& menu = window.Menu(QStringLiteral("&Lessons"));
    const QDir folder(QString::fromLatin1(kLessonFolder));
    QStringList files = folder.entryList({QStringLiteral("*.velmora")}, QDir::Files, QDir::Name);
    std::stable_sort(files.begin(), files.end(),
                     [](const QString& a, const QString& b) { return PlaceInTeaching(a) < PlaceInTeaching(b); });
    for (const QString& file : files) {
        QAction* action = menu.addAction(TitleOf(file));
        action->setObjectName(QStringLiteral("lesson:") + file);
        auto lesson = LoadSetup(folder.filePath(file));
        if (const auto* error = std::get_if<SetupError>(&lesson)) {
            action->setEnabled(false);
            action->setStatusTip(QString::fromStdString(Describe(*error)));
            continue;
        }
        const Setup setup = std::get<Setup>(std::move(lesson));
        action->setStatusTip(QString::fromStdString(setup.description));
        const QString title = action->text();
        QObject::connect(action, &QAction::triggered, &actions,
                         [&actions, setup, title] { actions.ApplyLesson(setup, title); });
    }
}

}  // namespace velmora
