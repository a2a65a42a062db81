#include "window/ProbeWorker.h"

#include <QtConcurrent/QtConcurrentRun>

#include <new>

#include "render/Messages.h"

namespace velmora {

ProbeWorker::ProbeWorker(QObject* parent, Answer answer) : QObject(parent), answer_(std::move(answer)) {
    connect(&watcher_, &QFutureWatcher<ProbeReport>::finished, this, [this] { Finished(); });
}

ProbeWorker::~ProbeWorker() { watcher_.waitForFinished(); }

void ProbeWorker::Ask(std::shared_ptr<const PressRecord> record, ProbeRequest at) {
    Job job{std::move(record), at};
    if (running_) {
        waiting_ = std::move(job);
        return;
    }
    Start(std::move(job));
}

void ProbeWorker::Start(Job job) {
    running_ = job;
    // The job holds its own copy of the record: nothing of the window is touched.
    watcher_.setFuture(QtConcurrent::run([job] {
        // Nothing may be rethrown into the slot that takes the result.
        try {
            return ProbeAgain(*job.record, job.at);
        } catch (const std::bad_alloc&) {
            ProbeReport report;
            report.mode = job.record->mode;
            report.error = Describe(OutOfMemory{});
            return report;
        }
    }));
}

void ProbeWorker::Finished() {
    const Job done = *running_;
    running_.reset();
    const ProbeReport report = watcher_.result();
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        Start(std::move(next));
    }
    answer_(done.record, report);
}

}  // namespace velmora
