#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "desktop/ProbeReport.h"

namespace velmora {

// Probes recorded presses away from the window's thread: a dense mesh takes
// a noticeable time to press again. One probe runs at a time; of the
// requests made meanwhile only the newest is kept. Answers arrive on the
// thread that asked.
class ProbeWorker final : public QObject {
public:
    using Answer = std::function<void(const std::shared_ptr<const PressRecord>& record, const ProbeReport& report)>;

    ProbeWorker(QObject* parent, Answer answer);
    ~ProbeWorker() override;
    ProbeWorker(const ProbeWorker&) = delete;
    ProbeWorker& operator=(const ProbeWorker&) = delete;

    void Ask(std::shared_ptr<const PressRecord> record, ProbeRequest at);

private:
    struct Job {
        std::shared_ptr<const PressRecord> record;
        ProbeRequest at;
    };

    void Start(Job job);
    void Finished();

    Answer answer_;
    QFutureWatcher<ProbeReport> watcher_;
    std::optional<Job> running_;
    std::optional<Job> waiting_;
};

}  // namespace velmora
