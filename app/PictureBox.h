#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace velmora {

// The picture area: shows the last picture handed to it, repainting it
// whenever the platform asks, so a covered or minimised window gets its
// picture back. It reports the pointer over the picture in picture pixels,
// and marks the pinned pixel and the one where a press failed.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    // Shows `picture` from now on; a copy shares the image's memory until
    // either side writes to it.
    void Show(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    // The marks drawn over the picture (never into it); none by default.
    void Mark(std::optional<QPoint> pinned, std::optional<QPoint> failed);

signals:
    void Hovered(QPoint position);
    void Left();
    void Clicked(QPoint position);
    // An arrow key while the picture has the focus: one pixel that way.
    void Stepped(QPoint delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage picture_;
    std::optional<QPoint> pinned_;
    std::optional<QPoint> failed_;
};

// One pixel in the direction of an arrow key; none for any other key.
std::optional<QPoint> ArrowStep(int key);

}  // namespace velmora
