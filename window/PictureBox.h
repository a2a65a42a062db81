#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <vector>

#include "views/ViewPicture.h"
#include "window/PictureScale.h"

namespace velmora {

// The picture area: shows the last picture handed to it, repainting it
// whenever the platform asks, so a covered or minimised window gets its
// picture back. Over the picture, never into it, it draws the axis marker,
// the pinned pixel and the one where a press failed, and, while the picture
// no longer matches the boxes, a dimming veil with a note. It reports the
// pointer over the picture in picture pixels, at any scale.
//
// The panel's picture area shows the picture at its size (the grid of four
// at half); another box can follow it (Follow), larger, on the stage.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    // Shows `picture` from now on, scaled down to the area when larger (the
    // grid of four) by a whole divisor; a copy shares the image's memory
    // until either side writes to it. The captions written in it are
    // written again at the interface's size where it is shown smaller.
    void Show(const QImage& picture, std::vector<ViewCaption> captions = {});
    // Until the first picture, the empty area carries a quiet hint of what to do.
    bool Empty() const { return empty_; }
    const QImage& Picture() const { return picture_; }

    // The marks drawn over the picture (never into it); none by default.
    void Mark(std::optional<QPoint> pinned, std::optional<QPoint> failed);

    // Dims the picture under `note`; an empty note shows it plainly again.
    void SetStale(const QString& note);
    bool Stale() const { return !staleNote_.isEmpty(); }
    const QString& StaleNote() const { return staleNote_; }

    // The busy cursor over the picture while a press is drawing.
    void SetBusy(bool busy);

    // Shows what `source` shows, as large as this box allows, centred, and
    // reports the pointer as `source` does: the stage beside the panel.
    void Follow(PictureBox& source);
    // Fractional factors (full screen) rather than whole ones.
    void SetFractional(bool fractional);
    // How the picture is drawn in the box now.
    PictureScale Scale() const;

signals:
    void Hovered(QPoint position);
    void Left();
    void Clicked(QPoint position);
    // An arrow key while the picture has the focus: one pixel that way.
    void Stepped(QPoint delta);
    // The right button, or the left with Ctrl, pressed or dragged at this
    // point of the picture (picture pixels).
    void LightDragged(QPoint point);
    // The picture, marks or note changed.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintStale(QPainter& painter) const;
    void PaintHint(QPainter& painter, const QRectF& shown) const;
    void PaintCaptions(QPainter& painter, const PictureScale& scale) const;
    void Copy(const PictureBox& source);

    QImage picture_;
    std::vector<ViewCaption> captions_;
    std::optional<QPoint> pinned_;
    std::optional<QPoint> failed_;
    QString staleNote_;
    bool dragging_ = false;
    bool fractional_ = false;
    bool centred_ = false;
    bool empty_ = true;
};

// One pixel in the direction of an arrow key; none for any other key.
std::optional<QPoint> ArrowStep(int key);

}  // namespace velmora
