#include "window/MessageArea.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

namespace velmora {

namespace {

// The message's text colour: a dark red, set in the palette rather than a
// style sheet so that the tooltip keeps its own look.
constexpr QColor kMessageColour(0xa0, 0x00, 0x00);

// Lays `text` out in lines of `width` pixels, breaking at word boundaries,
// or anywhere inside a word longer than a line.
void LayOut(QTextLayout& layout, int width) {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// The longest start of `text` that fits `size`, the last line ending in an
// ellipsis when anything is cut.
QString Fitted(const QString& text, const QFont& font, QSize size) {
    QTextLayout layout(text, font);
    LayOut(layout, size.width());
    int fitting = 0;
    while (fitting < layout.lineCount() &&
           layout.lineAt(fitting).rect().bottom() <= size.height()) {
        ++fitting;
    }
    if (fitting == layout.lineCount() || fitting == 0) {
        return text;
    }
    const int lastStart = layout.lineAt(fitting - 1).textStart();
    const QFontMetrics metrics(font);
    return text.left(lastStart) + metrics.elidedText(text.mid(lastStart), Qt::ElideRight, size.width());
}

}  // namespace

MessageArea::MessageArea(QWidget* parent) : QWidget(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kMessageColour);
    setPalette(colours);
    setAccessibleName(QStringLiteral("message"));
}

void MessageArea::SetText(const QString& text) {
    text_ = text;
    // A tooltip takes text that looks like markup as markup: this one is
    // always plain, whatever a box held.
    setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
    setAccessibleDescription(text);
    Fit();
}

void MessageArea::resizeEvent(QResizeEvent*) { Fit(); }

void MessageArea::Fit() {
    shown_ = Fitted(text_, font(), size());
    update();
}

void MessageArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextLayout layout(shown_, font());
    LayOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace velmora
