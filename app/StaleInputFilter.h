#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

namespace velmora {

// Drops the clicks and keys a person made on the buttons while a press was
// running. A press runs on the GUI thread, so input made meanwhile waits in
// the queue: delivered afterwards, each click would run a whole press of its
// own long after the person stopped clicking, and a request to close the
// window would wait behind them all.
//
// An input event carries the time it was made, in milliseconds on the window
// system's clock. How that clock stands to this process's own is learnt from
// the input events seen: none can arrive before it was made, so the largest
// difference seen is the closest. With it, the end of a press is told in the
// input events' time, and input made before it is dropped.
class StaleInputFilter final : public QObject {
public:
    explicit StaleInputFilter(QObject* parent);

    void PressStarted();
    void PressEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Now, on the input events' clock; nothing before the first input.
    std::optional<qint64> EventTimeNow() const;

    QElapsedTimer clock_;
    std::optional<qint64> offset_;  // input event time minus clock_ time
    bool running_ = false;
    // When the last press ended, in input event time.
    std::optional<qint64> pressEnd_;
};

}  // namespace velmora
