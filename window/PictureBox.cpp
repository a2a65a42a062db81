#include "window/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "window/AxisMarker.h"
#include "geometry/Numbers.h"
#include "surface/Color.h"

namespace velmora {

namespace {

// Where the note on a stale picture stands, in picture pixels.
constexpr QRect kNoteArea(8, 8, 608, 44);

bool InPicture(QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < numbers::kPictureWidth && p.y() < numbers::kPictureHeight;
}

// A square ring around a pixel, leaving the pixel itself to be seen.
void Ring(QPainter& painter, QPoint p, int reach, const QColor& colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach);
}

bool StartsDrag(const QMouseEvent& event) {
    return event.button() == Qt::RightButton ||
           (event.button() == Qt::LeftButton && (event.modifiers() & Qt::ControlModifier));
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives it the arrow keys; Tab still passes it by.
    setFocusPolicy(Qt::ClickFocus);
    // The right button drags the light; no menu pops up.
    setContextMenuPolicy(Qt::PreventContextMenu);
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

void PictureBox::SetStale(const QString& note) {
    if (note != staleNote_) {
        staleNote_ = note;
        update();
    }
}

void PictureBox::SetBusy(bool busy) {
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.size() == size()) {
        painter.drawImage(0, 0, picture_);
    } else {
        // A larger picture (the four modes side by side) is shown whole,
        // scaled to the picture area.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }
    if (Stale()) {
        PaintStale(painter);
    }
    if (failed_) {
        Ring(painter, *failed_, 4, QColor(220, 0, 0));
    }
    if (pinned_) {
        Ring(painter, *pinned_, 2, QColor(255, 160, 0));
    }
    DrawAxisMarker(painter);
}

void PictureBox::PaintStale(QPainter& painter) const {
    painter.fillRect(rect(), QColor(255, 255, 255, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 220));
    painter.drawRect(kNoteArea);
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(kNoteArea.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     staleNote_);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (dragging_) {
        emit LightDragged(p);
    } else if (InPicture(p)) {
        emit Hovered(p);
    } else {
        emit Left();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (StartsDrag(*event)) {
        dragging_ = true;
        emit LightDragged(p);
    } else if (event->button() == Qt::LeftButton && InPicture(p)) {
        emit Clicked(p);
    }
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::leaveEvent(QEvent*) { emit Left(); }

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<QPoint> step = ArrowStep(event->key())) {
        emit Stepped(*step);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
