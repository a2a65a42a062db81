#pragma once

#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>

#include "window/ProbeWorker.h"

class QLabel;
class QStatusBar;

namespace velmora {

class Form1;
class Inspector;
class PictureBox;

// Explains pixels of the window's presses: hovering the picture puts a
// summary in the status line, a click pins the pixel in the Inspector, the
// arrow keys move the pin, and after a colour error the failing pixel is
// marked and pinned. It reads only the panel's last press and its picture,
// and follows every new one.
class PixelProbe final : public QObject {
public:
    PixelProbe(Form1& form, QStatusBar& status, QWidget& window);

    // Null until a pixel is first pinned.
    Inspector* InspectorWindow() const { return inspector_; }
    std::optional<QPoint> Pinned() const { return pinned_; }
    QString StatusText() const;

private:
    void Hover(QPoint position);
    void Leave();
    void Pin(QPoint position);
    void Step(QPoint delta);
    void Pressed();
    void ShowInspector();
    void HoverAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report);
    void PinAnswered(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report);

    Form1& form_;
    PictureBox& picture_;
    QWidget& window_;
    QLabel* status_ = nullptr;
    Inspector* inspector_ = nullptr;
    std::shared_ptr<const PressRecord> record_;
    std::optional<QPoint> hovered_;
    std::optional<QPoint> pinned_;
    std::optional<QPoint> failed_;
    ProbeWorker hoverWorker_;
    ProbeWorker pinWorker_;
};

}  // namespace velmora
