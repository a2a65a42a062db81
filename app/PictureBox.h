#pragma once

#include <QImage>
#include <QWidget>

namespace velmora {

// The picture area: shows the last picture handed to it, repainting it
// whenever the platform asks, so a covered or minimised window gets its
// picture back.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);

    // Shows `picture` from now on, scaled down to the area when larger (the
    // grid of four); a copy shares the image's memory until either side
    // writes to it.
    void Show(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace velmora
