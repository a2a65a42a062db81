#pragma once

#include <QImage>
#include <QWidget>

namespace velmora {

// The picture area: shows the last picture handed to it, repainting it
// whenever the platform asks, so a covered or minimised window gets its
// picture back. Over the picture it draws the axis marker and, while the
// picture no longer matches the boxes, a dimming veil with a note; neither
// is part of the picture itself.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    // Shows `picture` from now on; a copy shares the image's memory until
    // either side writes to it.
    void Show(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // Dims the picture under `note`; an empty note shows it plainly again.
    void SetStale(const QString& note);
    bool Stale() const { return !staleNote_.isEmpty(); }
    const QString& StaleNote() const { return staleNote_; }

    // The busy cursor over the picture while a press is drawing.
    void SetBusy(bool busy);

signals:
    // The right button, or the left with Ctrl, pressed or dragged at this
    // point of the picture (picture pixels).
    void LightDragged(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintStale(QPainter& painter) const;

    QImage picture_;
    QString staleNote_;
    bool dragging_ = false;
};

}  // namespace velmora
