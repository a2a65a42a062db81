#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "press/ProbeReport.h"

namespace velmora {

// A probe's answer: the report of the press asked about and, when asked
// for, the same pixel's colour in every mode, pressed from the same texts
// and seen the same way (indexed by Mode).
struct ProbeAnswer {
    ProbeReport report;
    std::array<std::optional<Color>, kModeCount> inModes;
};

// Probes recorded presses away from the window's thread: a dense mesh takes
// a noticeable time to press again. One probe runs at a time; a request
// made meanwhile stops it, and of those only the newest is kept. Answers
// arrive on the thread that asked; a stopped probe gives none, and
// destroying the worker stops the one running rather than wait for it.
class ProbeWorker final : public QObject {
public:
    using Answer = std::function<void(const std::shared_ptr<const PressRecord>& record, const ProbeAnswer& answer)>;

    // With `everyMode`, each answer also holds the pixel's colour in every mode.
    ProbeWorker(QObject* parent, Answer answer, bool everyMode = false);
    ~ProbeWorker() override;
    ProbeWorker(const ProbeWorker&) = delete;
    ProbeWorker& operator=(const ProbeWorker&) = delete;

    void Ask(std::shared_ptr<const PressRecord> record, ProbeRequest at);

private:
    struct Job {
        std::shared_ptr<const PressRecord> record;
        ProbeRequest at;
        std::shared_ptr<PressControl> stop;  // set when a newer request or closing overtakes it
    };

    void Start(Job job);
    void Finished();

    Answer answer_;
    bool everyMode_;
    QFutureWatcher<ProbeAnswer> watcher_;
    std::optional<Job> running_;
    std::optional<Job> waiting_;
};

}  // namespace velmora
