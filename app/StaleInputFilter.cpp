/*
 * Learns how input-event timestamps relate to a process timer from each click-type event it sees,
 * and records each press's end in event time. Qt is told to drop click input while a press is
 * running, and click input made no later than the end of the last press. Every other event goes to
 * the base filter.
 */
#include "app/StaleInputFilter.h"

#include <QEvent>
#include <QInputEvent>

#include <algorithm>

namespace velmora {

namespace {

// The input that makes a button click: mouse buttons and keys.
bool IsClickInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

}  // namespace

StaleInputFilter::StaleInputFilter(QObject* parent) : QObject(parent) { clock_.start(); }

std::optional<qint64> StaleInputFilter::EventTimeNow() const {
    if (!offset_) {
        return std::nullopt;
    }
    // The event clock is estimated as timer time plus the learnt offset.
    return clock_.elapsed() + *offset_;
}

void StaleInputFilter::PressStarted() { running_ = true; }

void StaleInputFilter::PressEnded() {
    running_ = false;
    // The end time is empty while no offset has been learnt, and then no input is dropped by its
    // time.
    pressEnd_ = EventTimeNow();
}

bool StaleInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!IsClickInput(*event)) {
        return QObject::eventFilter(watched, event);
    }
    // A time of 0 means the platform gave none.
    const auto made = static_cast<qint64>(static_cast<QInputEvent*>(event)->timestamp());
    if (made != 0) {
        const qint64 offset = made - clock_.elapsed();
        // The largest offset is kept. For example, an event made at 1000 and seen at timer 300
        // gives 700. One made at 1200 but delivered late at 520 gives 680, so 700 stays.
        offset_ = offset_ ? std::max(*offset_, offset) : offset;
    }
    // Events without a timestamp are never dropped by time, only while a press is running.
    const bool madeBeforeLastPressEnded = made != 0 && pressEnd_ && made <= *pressEnd_;
    // Returning true stops the event before it reaches the watched object.
    return running_ || madeBeforeLastPressEnded;
}

}  // namespace velmora
