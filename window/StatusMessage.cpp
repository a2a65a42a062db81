#include "window/StatusMessage.h"

#include <QFontMetrics>
#include <QTimer>

namespace velmora {

namespace {

// How long what an action said stays before the picture's status returns.
constexpr int kSaidMilliseconds = 8000;

}  // namespace

StatusMessage::StatusMessage(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("statusMessage"));
    // As wide as the line gives, never wider: the text is cut instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    setTextFormat(Qt::PlainText);
    saidTimer_ = new QTimer(this);
    saidTimer_->setSingleShot(true);
    saidTimer_->setInterval(kSaidMilliseconds);
    connect(saidTimer_, &QTimer::timeout, this, [this] {
        said_.clear();
        Update();
    });
}

void StatusMessage::SetProbe(const QString& text) {
    probe_ = text;
    Update();
}

void StatusMessage::Say(const QString& text) {
    said_ = text;
    saidTimer_->start();
    Update();
}

void StatusMessage::SetPress(const QString& text) {
    press_ = text;
    Update();
}

void StatusMessage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Update();
}

void StatusMessage::Update() {
    message_ = !probe_.isEmpty() ? probe_ : !said_.isEmpty() ? said_ : press_;
    // One line: a text from outside may hold a line break.
    QString line = message_;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int room = contentsRect().width();
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, room);
    setText(shown);
    // A tooltip takes text that looks like markup as markup: this one is plain.
    setToolTip(message_.isEmpty() ? QString() : Qt::convertFromPlainText(message_));
    setAccessibleDescription(message_);
}

}  // namespace velmora
