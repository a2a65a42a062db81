/*
 * Turns a view's picture into a QImage and paints the view's labels over it with QPainter. These
 * are a boxed caption at each caption area's top-left, a wrapped message box across each message
 * area, and a swatch legend at the legend area's bottom-left. Each painting routine saves and
 * restores the painter, so pens and brushes do not carry over from one label to the next.
 */
#include "desktop/ViewImage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <utility>

#include "desktop/PictureImage.h"
#include "desktop/QtText.h"

namespace velmora {

namespace {

QRect RectOf(const PixelArea& area) { return QRect(area.x, area.y, area.width, area.height); }

QColor QColorOf(Color color) { return QColor(color.red(), color.green(), color.blue()); }

// A picture's caption in a small box at the top-left corner of `area`.
void PaintCaption(QPainter& painter, const QRect& area, const QString& text) {
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    // The box sits 8 pixels in from the corner and is 12 wider and 8 taller than the text; text 50
    // wide and 14 high gives a 62 × 22 box.
    const QRect box(area.left() + 8, area.top() + 8, metrics.horizontalAdvance(text) + 12, metrics.height() + 8);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// A failed press's message in a box at the top of `area`.
void PaintMessage(QPainter& painter, const QRect& area, const QString& text) {
    painter.save();
    const QRect room = area.adjusted(8, 8, -8, -8);
    // The wrapped text's height within the inset area sets the box's height, while its width
    // always spans the area.
    const QRect needed = painter.fontMetrics().boundingRect(room, Qt::TextWordWrap, text);
    const QRect box(room.left(), room.top(), room.width(), needed.height() + 12);
    painter.setPen(QPen(QColor(160, 0, 0), 1));
    painter.setBrush(QColor(255, 240, 240));
    painter.drawRect(box);
    painter.drawText(box.adjusted(6, 6, -6, -6), Qt::TextWordWrap, text);
    painter.restore();
}

// A swatch of each colour and its words, in the bottom-left corner of the legend's area.
void PaintLegend(QPainter& painter, const ViewLegend& legend) {
    painter.save();
    const QRect area = RectOf(legend.area);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height() + 4;
    int widest = 0;
    for (const LegendEntry& entry : legend.entries) {
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(entry.words)));
    }
    const int rows = static_cast<int>(legend.entries.size());
    // With 3 entries and a font height of 16, line is 20 and the box is 68 high, with its top 76
    // pixels above the area's bottom.
    const QRect box(area.left() + 8, area.bottom() - 8 - rows * line - 8, widest + line + 20, rows * line + 8);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    int y = box.top() + 4;
    for (const LegendEntry& entry : legend.entries) {
        painter.setBrush(QColorOf(entry.swatch));
        // Each swatch is a square of line − 8 on a side, outlined with the black pen kept from the
        // box.
        painter.drawRect(box.left() + 6, y + 2, line - 8, line - 8);
        painter.drawText(QRect(box.left() + line + 4, y, widest + 8, line), Qt::AlignVCenter | Qt::AlignLeft,
                         ToQString(entry.words));
        y += line;
    }
    painter.restore();
}

}  // namespace

QImage ViewImage(Picture picture, const ViewLabels& labels) {
    QImage image = ImageOf(std::move(picture));
    // Painting is skipped for a null image and when there are no labels.
    if (!image.isNull() && !labels.Empty()) {
        QPainter painter(&image);
        for (const ViewCaption& caption : labels.captions) {
            PaintCaption(painter, RectOf(caption.area), QString::fromStdString(caption.text));
        }
        for (const ViewMessage& message : labels.messages) {
            PaintMessage(painter, RectOf(message.area), QString::fromStdString(message.text));
        }
        if (labels.legend) {
            PaintLegend(painter, *labels.legend);
        }
    }
    return image;
}

}  // namespace velmora
