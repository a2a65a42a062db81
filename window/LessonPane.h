#pragma once

#include <QDockWidget>

class QLabel;

namespace velmora {

struct Setup;

// The lesson on, read in full beside the panel: its title, its whole
// description and its steps, numbered. Shown when a lesson is chosen,
// hidden when another setup is opened or the boxes are reset.
class LessonPane final : public QDockWidget {
public:
    explicit LessonPane(QWidget* parent);

    void ShowLesson(const QString& title, const Setup& lesson);
    void EndLesson();

    QString Description() const;
    // The steps as listed, one a line.
    QStringList Steps() const;

private:
    QLabel* description_ = nullptr;
    QLabel* steps_ = nullptr;
    QStringList listed_;
};

// "press gouraud; then phong" as its steps, each without its blanks.
QStringList StepsOf(const QString& steps);

}  // namespace velmora
