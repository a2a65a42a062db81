/*
 * Holds a picture-sized QImage, which starts filled with the background colour, and paints it at
 * the widget's origin. Rings for the failed and pinned pixels are drawn over it. Mouse and key
 * input becomes signals in picture pixels: a move inside the picture gives Hovered, and a move
 * outside or leaving the widget gives Left. A left click inside gives Clicked, and an arrow key
 * gives Stepped.
 */
#include "app/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "geometry/Numbers.h"
#include "surface/Color.h"

namespace velmora {

namespace {

bool InPicture(QPoint p) {
    // Bounds are half-open: the last pixel inside is kPictureWidth − 1 across and kPictureHeight −
    // 1 down.
    return p.x() >= 0 && p.y() >= 0 && p.x() < numbers::kPictureWidth && p.y() < numbers::kPictureHeight;
}

// A square ring around a pixel, leaving the pixel itself to be seen.
void Ring(QPainter& painter, QPoint p, int reach, const QColor& colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // The square spans 2 × reach, centred on the pixel. For reach 2 at (10, 10) the 1-pixel
    // outline runs from (8, 8) to (12, 12), so the pixel at (10, 10) and its direct neighbours
    // stay uncovered.
    painter.drawRect(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach);
}

}  // namespace

std::optional<QPoint> ArrowStep(int key) {
    switch (key) {
    case Qt::Key_Left: return QPoint(-1, 0);
    case Qt::Key_Right: return QPoint(1, 0);
    case Qt::Key_Up: return QPoint(0, -1);
    case Qt::Key_Down: return QPoint(0, 1);
    default: return std::nullopt;
    }
}

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), picture_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    picture_.fill(QColor(kBackground.red(), kBackground.green(), kBackground.blue()));
    // Tells Qt not to erase the widget before paintEvent, since the picture drawn at the origin
    // covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives it the arrow keys; Tab still passes it by.
    setFocusPolicy(Qt::ClickFocus);
}

void PictureBox::Show(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::Mark(std::optional<QPoint> pinned, std::optional<QPoint> failed) {
    pinned_ = pinned;
    failed_ = failed;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    // The failed ring is drawn first and wider than the pinned one. When both mark the same pixel,
    // the pinned ring sits inside the failed one and both stay visible.
    if (failed_) {
        Ring(painter, *failed_, 4, QColor(220, 0, 0));
    }
    if (pinned_) {
        Ring(painter, *pinned_, 2, QColor(255, 160, 0));
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (InPicture(p)) {
        emit Hovered(p);
    } else {
        emit Left();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && InPicture(p)) {
        emit Clicked(p);
    }
    QWidget::mousePressEvent(event);
}

void PictureBox::leaveEvent(QEvent*) { emit Left(); }

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<QPoint> step = ArrowStep(event->key())) {
        emit Stepped(*step);
        // Arrow keys are consumed here; any other key goes to the base class, which passes it on
        // to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
