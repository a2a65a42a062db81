#pragma once

#include <QLabel>
#include <QString>

class QTimer;

namespace velmora {

// The status line's one message. Three speakers share it, and the first of
// them with something to say is shown: the pixel under the pointer, then
// what a file or menu action said (for a few seconds), then what the
// picture on screen is. The message is cut with "…" to the room it has and
// is whole in the tooltip.
class StatusMessage final : public QLabel {
public:
    explicit StatusMessage(QWidget* parent = nullptr);

    // Empty: that speaker falls silent.
    void SetProbe(const QString& text);
    void Say(const QString& text);
    void SetPress(const QString& text);

    // The message shown, whole, and as it fits.
    const QString& Message() const { return message_; }
    QString Shown() const { return text(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Update();

    QString probe_;
    QString said_;
    QString press_;
    QString message_;
    QTimer* saidTimer_ = nullptr;
};

}  // namespace velmora
