#pragma once

#include <QWidget>

class QImage;

namespace velmora {

// The picture area: shows the image the presses draw into, repainting it
// from that image whenever the platform asks, so a covered or minimised
// window gets its picture back.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    PictureBox(const QImage& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& picture_;
};

}  // namespace velmora
