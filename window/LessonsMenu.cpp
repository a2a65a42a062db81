// Lessons: the setups built into the program, each a classic lesson.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "window/MainWindow.h"
#include "window/Menus.h"
#include "window/SetupActions.h"
#include "desktop/SetupFile.h"
#include "text/Lessons.h"
#include "press/Messages.h"

namespace velmora {

namespace {

// Where the build puts the lessons (lessons/*.velmora in the source tree).
constexpr char kLessonFolder[] = ":/lessons";

}  // namespace

// Lessons are found by listing the *.velmora files in the resource folder, sorted by name, and
// then reordered by InTeachingOrder. Each one gets an action titled by LessonTitle.
void AddLessonsMenu(MainWindow& window, SetupActions& actions) {
    QMenu& menu = window.Menu(QStringLiteral("&Lessons"));
    const QDir folder(QString::fromLatin1(kLessonFolder));
    std::vector<std::string> names;
    for (const QString& file : folder.entryList({QStringLiteral("*.velmora")}, QDir::Files, QDir::Name)) {
        names.push_back(file.toStdString());
    }
    for (const std::string& name : InTeachingOrder(std::move(names))) {
        const QString file = QString::fromStdString(name);
        QAction* action = menu.addAction(QString::fromStdString(LessonTitle(name)));
        action->setObjectName(QStringLiteral("lesson:") + file);
        // Each file is loaded once, when the menu is built. One that fails to load stays in the
        // menu, disabled, with the error as its status tip.
        auto lesson = LoadSetup(folder.filePath(file));
        if (const auto* error = std::get_if<SetupError>(&lesson)) {
            action->setEnabled(false);
            action->setStatusTip(QString::fromStdString(Describe(*error)));
            continue;
        }
        const Setup setup = std::get<Setup>(std::move(lesson));
        action->setStatusTip(QString::fromStdString(setup.description));
        const QString title = action->text();
        // The loaded setup is copied into the lambda, so choosing the lesson applies that copy and
        // does not read the file again.
        QObject::connect(action, &QAction::triggered, &actions,
                         [&actions, setup, title] { actions.ApplyLesson(setup, title); });
    }
}

}  // namespace velmora
