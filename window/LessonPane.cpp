/*
 * Shows the lesson in progress in a dock pane that starts hidden. ShowLesson escapes the lesson's
 * text, splits its steps on semicolons, numbers them and shows the pane. EndLesson hides it and
 * empties it again. Steps() returns the stored list without numbers.
 */
#include "window/LessonPane.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/QuoteText.h"
#include "text/Setup.h"

namespace velmora {

namespace {

// Words from a file shown back: control and direction characters escaped.
QString Escaped(const std::string& text) { return QString::fromStdString(EscapeText(text)); }

// Plain-text format means lesson text is never read as rich text, so tags in a file show
// literally.
QLabel* WrappedLabel(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

}  // namespace

// Empty pieces, including those from leading, trailing or doubled semicolons, are dropped: "press
// gouraud; ; then phong " gives "press gouraud" and "then phong". An empty string gives an empty
// list.
QStringList StepsOf(const QString& steps) {
    QStringList listed;
    for (const QString& step : steps.split(QLatin1Char(';'))) {
        if (!step.trimmed().isEmpty()) {
            listed << step.trimmed();
        }
    }
    return listed;
}

LessonPane::LessonPane(QWidget* parent) : QDockWidget(QStringLiteral("Lesson"), parent) {
    setObjectName(QStringLiteral("lessonPane"));
    // Without the floatable feature the pane cannot be torn off.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // Beside the panel or below it, never floating over it.
    setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    description_ = WrappedLabel(QStringLiteral("lessonDescription"));
    steps_ = WrappedLabel(QStringLiteral("lessonSteps"));
    layout->addWidget(description_);
    layout->addWidget(steps_);
    layout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    setWidget(scroll);
    setMinimumWidth(260);
    hide();
}

void LessonPane::ShowLesson(const QString& title, const Setup& lesson) {
    setWindowTitle(QStringLiteral("Lesson: ") + title);
    description_->setText(Escaped(lesson.description));
    // The steps are escaped before they are split, and listed_ keeps them unnumbered for Steps().
    listed_ = StepsOf(Escaped(lesson.steps));
    QStringList numbered;
    for (qsizetype k = 0; k < listed_.size(); ++k) {
        // Numbering starts at one: the first step becomes "1. press gouraud".
        numbered << QStringLiteral("%1. %2").arg(k + 1).arg(listed_[k]);
    }
    // With no steps, the "Steps" heading is left out too and the label stays empty.
    steps_->setText(numbered.isEmpty() ? QString() : QStringLiteral("Steps\n") + numbered.join(QLatin1Char('\n')));
    show();
}

void LessonPane::EndLesson() {
    hide();
    setWindowTitle(QStringLiteral("Lesson"));
    description_->clear();
    steps_->clear();
    listed_.clear();
}

QString LessonPane::Description() const { return description_->text(); }

QStringList LessonPane::Steps() const { return listed_; }

}  // namespace velmora
