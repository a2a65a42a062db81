#include "app/PictureBox.h"

#include <QImage>
#include <QPainter>

namespace velmora {

PictureBox::PictureBox(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace velmora
