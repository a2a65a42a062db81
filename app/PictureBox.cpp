#include "app/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/AxisMarker.h"
#include "geometry/Numbers.h"
#include "surface/Color.h"

namespace velmora {

namespace {

// Where the note on a stale picture stands, in picture pixels.
constexpr QRect kNoteArea(8, 8, 608, 44);

bool StartsDrag(const QMouseEvent& event) {
    return event.button() == Qt::RightButton ||
           (event.button() == Qt::LeftButton && (event.modifiers() & Qt::ControlModifier));
}

}  // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), picture_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    picture_.fill(QColor(kBackground.red(), kBackground.green(), kBackground.blue()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The right button drags the light; no menu pops up.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PictureBox::Show(const QImage& picture) {
    picture_ = picture;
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
    painter.drawImage(0, 0, picture_);
    if (Stale()) {
        PaintStale(painter);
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

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (StartsDrag(*event)) {
        dragging_ = true;
        emit LightDragged(event->position().toPoint());
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        emit LightDragged(event->position().toPoint());
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace velmora
