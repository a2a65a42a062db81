/*
 * Draws the rendered picture scaled to fit the widget, with its marks over it: rings for the
 * pinned and failed pixels, a veil and note when the picture is stale, enlarged captions, and the
 * axis marker. Mouse and key input is turned into picture coordinates and sent out as signals. A
 * second PictureBox can Follow a source. It copies the source's state on each Changed and forwards
 * its own input signals to the source. It also sets the source's shownElsewhere_ when it shows the
 * picture itself, and the source then paints only a note.
 */
#include "window/PictureBox.h"

#include <QFontMetrics>

#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/PictureImage.h"
#include "geometry/Numbers.h"
#include "surface/Color.h"
#include "views/AreaFilter.h"
#include "window/AxisMarker.h"
#include "window/PictureScale.h"

namespace velmora {

namespace {

// Where the note on a stale picture stands, in picture pixels.
constexpr QRect kNoteArea(8, 8, 608, 44);

// A square ring around a pixel (its rectangle on screen), leaving the pixel
// itself to be seen; `reach` in screen pixels.
void Ring(QPainter& painter, const QRectF& pixel, int reach, const QColor& colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // For example, a pixel spanning screen x 10 to 13 with reach 2 gives a ring from 8 to 15. That
    // leaves one clear pixel on each side, because a one-pixel outline of an integer rectangle
    // reaches one past its width.
    const QRectF ring = pixel.adjusted(-reach, -reach, reach - 1, reach - 1);
    painter.drawRect(ring.toRect());
}

// The stride is bytesPerLine divided by four because Format_RGB32 holds four bytes per pixel and
// rows may be padded. The image must already be in that format.
ConstPixelRows RowsOf(const QImage& image) {
    return ConstPixelRows{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                          image.bytesPerLine() / 4};
}

bool StartsDrag(const QMouseEvent& event) {
    return event.button() == Qt::RightButton ||
           (event.button() == Qt::LeftButton && (event.modifiers() & Qt::ControlModifier));
}

}  // namespace

// Steps are in picture pixels, and Up is negative because rows count downward. A key other than
// the four arrows gives no step.
std::optional<QPoint> ArrowStep(int key, Qt::KeyboardModifiers modifiers) {
    const int length = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left: return QPoint(-length, 0);
    case Qt::Key_Right: return QPoint(length, 0);
    case Qt::Key_Up: return QPoint(0, -length);
    case Qt::Key_Down: return QPoint(0, length);
    default: return std::nullopt;
    }
}

// The picture starts filled with the background colour, so an empty box draws plainly. Mouse
// tracking reports hovering without a pressed button. The opaque-paint attribute holds because
// paintEvent covers the whole widget.
PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), picture_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    picture_.fill(QColor(kBackground.red(), kBackground.green(), kBackground.blue()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click gives it the keys that move the pin; Tab passes it by, as
    // the panel's order of controls has it.
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QStringLiteral("The picture"));
    setAccessibleDescription(
        QStringLiteral("Click to pin a pixel; the arrow keys move it (Shift: ten), Enter pins the pixel under the "
                       "pointer, Escape unpins; the right button, or Ctrl and the left, drags the light."));
    // The right button drags the light; no menu pops up.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PictureBox::Show(const QImage& picture, std::vector<ViewCaption> captions) {
    // Converting to RGB32 here lets RowsOf and the area filter read every pixel as 32 bits.
    picture_ = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // The painted bounds are worked out once for each picture, and every later Scale call uses
    // them.
    painted_ = PaintedBounds(RowsOf(picture_));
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
    // Skipping an unchanged note means no Changed is sent, so followers do not copy again and
    // nothing is repainted.
    if (note != staleNote_) {
        staleNote_ = note;
        update();
        emit Changed();
    }
}

void PictureBox::Follow(PictureBox& source) {
    centred_ = true;
    followed_ = &source;
    // The copy is made at once so the follower does not stay blank until the source next changes.
    Copy(source);
    connect(&source, &PictureBox::Changed, this, [this, &source] { Copy(source); });
    // Input on the follower comes out of the source's signals, so whatever listens to the source
    // handles it the same way.
    connect(this, &PictureBox::Hovered, &source, &PictureBox::Hovered);
    connect(this, &PictureBox::Left, &source, &PictureBox::Left);
    connect(this, &PictureBox::Clicked, &source, &PictureBox::Clicked);
    connect(this, &PictureBox::Stepped, &source, &PictureBox::Stepped);
    connect(this, &PictureBox::Unpinned, &source, &PictureBox::Unpinned);
    connect(this, &PictureBox::LightDragged, &source, &PictureBox::LightDragged);
}

// Copy sends no Changed, so a follower never causes another copy. It still reports to the source,
// because an empty or new picture can change whether it shows.
void PictureBox::Copy(const PictureBox& source) {
    picture_ = source.picture_;
    painted_ = source.painted_;
    captions_ = source.captions_;
    pinned_ = source.pinned_;
    failed_ = source.failed_;
    staleNote_ = source.staleNote_;
    empty_ = source.empty_;
    update();
    TellFollowed();
}

// A box that follows nothing shows the picture unless a follower has claimed it. A follower shows
// it only while visible, with some width shown, and at a factor at least the source's. For
// example, with a source at factor 1 and a follower at 2, the follower shows the picture and the
// source shows the note. Equal factors also go to the follower.
bool PictureBox::ShowsPicture() const {
    if (followed_ == nullptr) {
        return !shownElsewhere_;
    }
    const PictureScale scale = Scale();
    return isVisible() && scale.fit.shown.width > 0 && scale.Factor() >= followed_->Scale().Factor();
}

// The source is repainted only when the claim flips. Resizing, showing, hiding and copying all
// call this because they change visibility or the factor.
void PictureBox::TellFollowed() {
    if (followed_ != nullptr) {
        const bool shows = ShowsPicture();
        if (followed_->shownElsewhere_ != shows) {
            followed_->shownElsewhere_ = shows;
            followed_->update();
        }
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TellFollowed();
}

void PictureBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TellFollowed();
}

void PictureBox::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    TellFollowed();
}

// The fit depends on the widget's size, its device pixel ratio, the painted bounds and whether the
// picture is centred.
PictureScale PictureBox::Scale() const {
    return FitPicture(picture_.size(), painted_, size(), devicePixelRatioF(), centred_);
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
    if (!ShowsPicture()) {
        painter.fillRect(rect(), palette().window());
        if (shownElsewhere_) {
            painter.setPen(QColor(120, 120, 120));
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("The picture is shown larger beside the panel."));
        }
        return;
    }
    const PictureScale scale = Scale();
    const QRectF shown = scale.Shown();
    // The background is filled only when the shown picture leaves part of the widget uncovered.
    // The opaque-paint attribute relies on this.
    if (!shown.contains(QRectF(rect()))) {
        painter.fillRect(rect(), palette().window());
    }
    PaintPicture(painter, scale);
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
    // A factor below 1 means the picture is drawn smaller than one screen pixel per picture pixel.
    if (scale.Factor() < 1) {
        PaintCaptions(painter, scale);
    }
    // The failed ring is drawn first with the larger reach. If it marks the same pixel as the pin,
    // both rings stay visible.
    if (failed_) {
        Ring(painter, scale.FromPicture(*failed_), 4, QColor(220, 0, 0));
    }
    if (pinned_) {
        Ring(painter, scale.FromPicture(*pinned_), 2, QColor(255, 160, 0));
    }
    // Scaled with the picture it marks, in its bottom-left corner.
    painter.setClipRect(shown);
    // The screen rectangle of one picture pixel becomes the drawing unit. The marker is therefore
    // drawn in picture pixels and grows with the factor.
    const QRectF corner = scale.FromPicture(QPoint(0, picture_.height() - numbers::kPictureHeight));
    painter.translate(corner.topLeft());
    painter.scale(corner.width(), corner.height());
    DrawAxisMarker(painter);
}

// At a whole factor each pixel is repeated as a square; at any other size
// the engine's area filter gives the screen's pixels, drawn one for one.
void PictureBox::PaintPicture(QPainter& painter, const PictureScale& scale) {
    const PixelArea& part = scale.fit.part;
    if (scale.fit.shown.width <= 0) {
        return;
    }
    // A positive fit factor means a whole factor. drawImage then repeats each pixel of the part as
    // a square.
    if (scale.fit.Factor() > 0) {
        painter.drawImage(scale.Shown(), picture_, QRectF(part.x, part.y, part.width, part.height));
        return;
    }
    // The area filter runs again only when the picture's contents (its cache key) or the fit
    // change. Hover repaints and ring repaints reuse the filtered image.
    if (filteredKey_ != picture_.cacheKey() || !(filteredFit_ == scale.fit)) {
        filtered_ = ImageOf(FilterArea(RowsOf(picture_), scale.fit));
        filteredKey_ = picture_.cacheKey();
        filteredFit_ = scale.fit;
    }
    QImage device = filtered_;
    // Setting the device ratio makes each filtered pixel land on one device pixel and not on one
    // logical pixel.
    device.setDevicePixelRatio(scale.ratio);
    painter.drawImage(scale.topLeft, device);
}

void PictureBox::PaintStale(QPainter& painter) const {
    // A translucent white veil, alpha 150 out of 255, dims the picture under the note.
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
        // Each caption box starts 8 picture pixels in from its view area's corner. The box is
        // padded 8 screen pixels wider and 4 taller than the text.
        const QPointF corner = scale.FromPicture(QPoint(caption.area.x + 8, caption.area.y + 8)).topLeft();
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
    if (!ShowsPicture()) {
        return;
    }
    const PictureScale scale = Scale();
    const std::optional<QPoint> p = scale.ToPicture(event->position());
    // While dragging, ToPictureAnywhere is used, so positions past the picture still move the
    // light. Otherwise the pointer either hovers a pixel or has left the picture.
    if (dragging_) {
        // Past the picture's edge the light goes on following the pointer.
        emit LightDragged(scale.ToPictureAnywhere(event->position()));
    } else if (p) {
        hovered_ = p;
        emit Hovered(*p);
    } else {
        hovered_.reset();
        emit Left();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (!ShowsPicture()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<QPoint> p = Scale().ToPicture(event->position());
    // The drag test comes first so Ctrl with the left button drags the light instead of pinning. A
    // press outside the picture does neither.
    if (StartsDrag(*event) && p) {
        dragging_ = true;
        emit LightDragged(*p);
    } else if (event->button() == Qt::LeftButton && p) {
        emit Clicked(*p);
    }
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // Any button's release ends the drag.
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::leaveEvent(QEvent*) {
    hovered_.reset();
    emit Left();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<QPoint> step = ArrowStep(event->key(), event->modifiers())) {
        emit Stepped(*step);
        return;
    }
    // Enter pins the hovered pixel through the same signal a click sends. With no hovered pixel,
    // the key goes on to QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hovered_) {
        emit Clicked(*hovered_);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit Unpinned();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
