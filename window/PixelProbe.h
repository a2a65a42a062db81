#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>

#include "window/ProbeWorker.h"


namespace velmora {

class Form1;
class Inspector;
class PictureBox;
class StatusMessage;

// Explains pixels of the picture on screen: hovering it puts a summary in
// the status line, a click pins the pixel in the Inspector, the arrow keys
// move the pin, and after a colour error the failing pixel is marked and
// pinned. Positions are the shown picture's pixels; each is read from the
// press that drew it (in the grid, the press of its quadrant). Every new
// picture re-probes the pin, or clears it when the picture's size changed.
class PixelProbe final : public QObject {
public:
    PixelProbe(Form1& form, StatusMessage& status, QWidget& window);

    // Null until a pixel is first pinned.
    Inspector* InspectorWindow() const { return inspector_; }
    std::optional<QPoint> Pinned() const { return pinned_; }
    // What it says of the pixel under the pointer; empty when the pointer is elsewhere.
    const QString& StatusText() const { return said_; }

private:
    // A position of the shown picture, as the press that drew it has it.
    struct Target {
        std::shared_ptr<const PressRecord> record;
        QPoint pixel;
    };

    std::optional<Target> TargetAt(QPoint shown) const;
    // The mode and view a target is read in, in words.
    QString ReadsWords(const PressRecord& record) const;
    void Say(const QString& text);
    void Hover(QPoint position);
    void Leave();
    void Pin(QPoint position);
    void Step(QPoint delta);
    void Unpin();
    void Pressed();
    void ShowInspector();
    void HoverAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeAnswer& answer);
    void PinAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeAnswer& answer);

    Form1& form_;
    PictureBox& picture_;
    QWidget& window_;
    StatusMessage& status_;
    QString said_;  // of the pixel under the pointer
    Inspector* inspector_ = nullptr;
    // The size of the picture the positions below belong to.
    QSize shownSize_;
    std::optional<QPoint> hovered_;
    std::optional<QPoint> pinned_;
    std::optional<QPoint> failed_;
    std::optional<Target> hoverTarget_;
    std::optional<Target> pinTarget_;
    ProbeWorker hoverWorker_;
    ProbeWorker pinWorker_;
};

}  // namespace velmora
