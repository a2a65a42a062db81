// Lessons: the setups built into the program, each a classic lesson.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/SetupActions.h"
#include "desktop/SetupFile.h"
#include "render/Messages.h"

namespace velmora {

namespace {

// Where the build puts the lessons (lessons/*.velmora in the source tree).
constexpr char kLessonFolder[] = ":/lessons";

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
    for (const QString& file : folder.entryList({QStringLiteral("*.velmora")}, QDir::Files, QDir::Name)) {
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
                         [&actions, setup, title] { actions.Apply(setup, title); });
    }
}

}  // namespace velmora
