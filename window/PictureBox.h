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

    // Shows `picture` from now on, fitted to the area by the engine's rule
    // (the grid of four through the area filter); a copy shares the image's memory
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
    // Whether this box shows the picture: a box following another shows it
    // only where it is at least as large as there, and the other then shows
    // a note instead, so a widened window never shows the picture twice.
    bool ShowsPicture() const;
    // How the picture is drawn in the box now, by the engine's rule.
    PictureScale Scale() const;

signals:
    void Hovered(QPoint position);
    void Left();
    void Clicked(QPoint position);
    // An arrow key while the picture has the focus: one pixel that way
    // (with Shift, ten).
    void Stepped(QPoint delta);
    // Escape while the picture has the focus: no pixel pinned.
    void Unpinned();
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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PaintStale(QPainter& painter) const;
    void PaintHint(QPainter& painter, const QRectF& shown) const;
    void PaintCaptions(QPainter& painter, const PictureScale& scale) const;
    void PaintPicture(QPainter& painter, const PictureScale& scale);
    void Copy(const PictureBox& source);
    // Tells the box followed whether this one shows the picture now.
    void TellFollowed();

    QImage picture_;
    PixelArea painted_;  // what of it is not the background
    // The picture through the area filter at the last fit that needed it.
    QImage filtered_;
    PictureFit filteredFit_;
    qint64 filteredKey_ = 0;
    std::vector<ViewCaption> captions_;
    std::optional<QPoint> pinned_;
    std::optional<QPoint> failed_;
    QString staleNote_;
    std::optional<QPoint> hovered_;  // the picture pixel under the pointer
    bool dragging_ = false;
    bool centred_ = false;
    PictureBox* followed_ = nullptr;  // the box this one follows
    bool shownElsewhere_ = false;     // a follower shows the picture instead
    bool empty_ = true;
};

// One pixel in the direction of an arrow key, ten with Shift; none for any
// other key.
std::optional<QPoint> ArrowStep(int key, Qt::KeyboardModifiers modifiers);

}  // namespace velmora
