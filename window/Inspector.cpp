#include "window/Inspector.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "window/InspectorText.h"
#include "window/PictureBox.h"

namespace velmora {

Inspector::Inspector(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("Inspector"));
    setWindowTitle(QStringLiteral("Inspector"));
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("inspectorHeading"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("inspectorText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The arrow keys move the pin, not a text cursor.
    text_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(text_);
    heading_->setText(QStringLiteral("Click the picture to pin a pixel; the arrow keys move it."));
    resize(640, 560);
}

void Inspector::Show(const ProbeReport& report, const PanelValues& values) {
    heading_->setText(SummaryLine(report));
    text_->setPlainText(Explanation(report, values));
}

void Inspector::ShowNothingYet(QPoint pinned) {
    heading_->setText(QStringLiteral("(%1, %2)").arg(pinned.x()).arg(pinned.y()));
    text_->setPlainText(QStringLiteral("No press yet: press a button, and this pixel is explained."));
}

QString Inspector::Heading() const { return heading_->text(); }

QString Inspector::Text() const { return text_->toPlainText(); }

void Inspector::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<QPoint> step = ArrowStep(event->key())) {
        emit Stepped(*step);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
