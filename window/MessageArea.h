#pragma once

#include <QWidget>

namespace velmora {

// Where a failed press is explained. The words wrap to the area, at word
// boundaries where they can and anywhere in a long quoted text; what does
// not fit is cut with an ellipsis, and the whole message is the tooltip and
// the accessible description.
class MessageArea final : public QWidget {
public:
    explicit MessageArea(QWidget* parent);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    // The words as they fit the area.
    const QString& Shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString text_;
    QString shown_;
};

}  // namespace velmora
