#include "window/PictureBox.h"

#include <QFontMetrics>

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "window/AxisMarker.h"
#include "window/PictureScale.h"
#include "geometry/Numbers.h"
#include "surface/Color.h"

namespace velmora {

namespace {

// Where the note on a stale picture stands, in picture pixels.
constexpr QRect kNoteArea(8, 8, 608, 44);

// A square ring around a pixel (its rectangle on screen), leaving the pixel
// itself to be seen; `reach` in screen pixels.
void Ring(QPainter& painter, const QRectF& pixel, int reach, const QColor& colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = pixel.adjusted(-reach, -reach, reach - 1, reach - 1);
    painter.drawRect(ring.toRect());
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

void PictureBox::Show(const QImage& picture, std::vector<ViewCaption> captions) {
    picture_ = picture;
    captions_ = std::move(captions);
    empty_ = false;
    update();
    emit Changed();
}

void PictureBox::Mark(std::optional<QPoint> pinned, std::optional<QPoint> failed) {
    pinned_ = pinned;
    failed_ = failed;
    update();
    emit Changed();
}

void PictureBox::SetStale(const QString& note) {
    if (note != staleNote_) {
        staleNote_ = note;
        update();
        emit Changed();
    }
}

void PictureBox::Follow(PictureBox& source) {
    centred_ = true;
    Copy(source);
    connect(&source, &PictureBox::Changed, this, [this, &source] { Copy(source); });
    connect(this, &PictureBox::Hovered, &source, &PictureBox::Hovered);
    connect(this, &PictureBox::Left, &source, &PictureBox::Left);
    connect(this, &PictureBox::Clicked, &source, &PictureBox::Clicked);
    connect(this, &PictureBox::Stepped, &source, &PictureBox::Stepped);
    connect(this, &PictureBox::LightDragged, &source, &PictureBox::LightDragged);
}

void PictureBox::Copy(const PictureBox& source) {
    picture_ = source.picture_;
    captions_ = source.captions_;
    pinned_ = source.pinned_;
    failed_ = source.failed_;
    staleNote_ = source.staleNote_;
    empty_ = source.empty_;
    update();
}

void PictureBox::SetFractional(bool fractional) {
    fractional_ = fractional;
    update();
}

PictureScale PictureBox::Scale() const { return FitPicture(picture_.size(), size(), fractional_, centred_); }

void PictureBox::SetBusy(bool busy) {
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PictureScale scale = Scale();
    const QRectF shown(scale.origin, QSizeF(picture_.size()) * scale.factor);
    if (!shown.contains(QRectF(rect()))) {
        painter.fillRect(rect(), palette().window());
    }
    // Larger by repeating pixels (no blur); the grid, smaller, keeps its
    // thin lines by smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale.factor < 1);
    painter.drawImage(shown, picture_);
    painter.save();
    painter.setClipRect(shown);
    painter.translate(shown.topLeft());
    if (Stale()) {
        PaintStale(painter);
    }
    painter.restore();
    if (empty_) {
        PaintHint(painter, shown);
    }
    if (scale.factor < 1) {
        PaintCaptions(painter, scale);
    }
    if (failed_) {
        Ring(painter, scale.FromPicture(*failed_), 4, QColor(220, 0, 0));
    }
    if (pinned_) {
        Ring(painter, scale.FromPicture(*pinned_), 2, QColor(255, 160, 0));
    }
    // Larger with the picture; on a smaller one (the grid in the panel, a
    // narrow stage) at its own size in the picture's bottom-left corner.
    if (scale.factor > 1) {
        painter.translate(shown.topLeft());
        painter.scale(scale.factor, scale.factor);
    } else {
        painter.translate(shown.left(), shown.bottom() - numbers::kPictureHeight);
    }
    DrawAxisMarker(painter);
}

void PictureBox::PaintStale(QPainter& painter) const {
    painter.fillRect(QRect(QPoint(0, 0), size()), QColor(255, 255, 255, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 220));
    painter.drawRect(kNoteArea);
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(kNoteArea.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     staleNote_);
}

// The captions written in a picture shown smaller are too small to read:
// each is written again, at the interface's size, over its own.
void PictureBox::PaintCaptions(QPainter& painter, const PictureScale& scale) const {
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    for (const ViewCaption& caption : captions_) {
        const QString text = QString::fromStdString(caption.text);
        const QPointF corner = scale.origin + QPointF(caption.area.x + 8, caption.area.y + 8) * scale.factor;
        const QRectF box(corner, QSizeF(metrics.horizontalAdvance(text) + 8, metrics.height() + 4));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

void PictureBox::PaintHint(QPainter& painter, const QRectF& shown) const {
    painter.save();
    painter.setPen(QColor(150, 150, 150));
    painter.drawText(shown, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Press a mode, or choose a lesson"));
    painter.restore();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const PictureScale scale = Scale();
    const std::optional<QPoint> p = scale.ToPicture(event->position(), picture_.size());
    if (dragging_) {
        // Past the picture's edge the light goes on following the pointer.
        emit LightDragged(((event->position() - scale.origin) / scale.factor).toPoint());
    } else if (p) {
        emit Hovered(*p);
    } else {
        emit Left();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const std::optional<QPoint> p = Scale().ToPicture(event->position(), picture_.size());
    if (StartsDrag(*event) && p) {
        dragging_ = true;
        emit LightDragged(*p);
    } else if (event->button() == Qt::LeftButton && p) {
        emit Clicked(*p);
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
