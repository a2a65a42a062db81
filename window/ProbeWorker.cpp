#include "window/ProbeWorker.h"

#include <QtConcurrent/QtConcurrentRun>

#include <new>

#include "press/Messages.h"
#include "views/InspectorReading.h"

namespace velmora {

namespace {

ProbeAnswer Answered(const PressRecord& record, ProbeRequest at, bool everyMode, const PressControl& stop) {
    ProbeAnswer answer;
    answer.report = ProbeAgain(record, at, &stop);
    if (!everyMode) {
        return answer;
    }
    answer.inModes = ColoursInModes(record, at, answer.report.colour, &stop);
    return answer;
}

}  // namespace

ProbeWorker::ProbeWorker(QObject* parent, Answer answer, bool everyMode)
    : QObject(parent), answer_(std::move(answer)), everyMode_(everyMode) {
    connect(&watcher_, &QFutureWatcher<ProbeAnswer>::finished, this, [this] { Finished(); });
}

ProbeWorker::~ProbeWorker() {
    // Closing waits for no probe: the one running stops at its next drawing call.
    if (running_) {
        running_->stop->cancelled = true;
    }
    watcher_.waitForFinished();
}

void ProbeWorker::Ask(std::shared_ptr<const PressRecord> record, ProbeRequest at) {
    Job job{std::move(record), at, std::make_shared<PressControl>()};
    if (running_) {
        // The newest request wins: the one running is of no more use.
        running_->stop->cancelled = true;
        waiting_ = std::move(job);
        return;
    }
    Start(std::move(job));
}

void ProbeWorker::Start(Job job) {
    running_ = job;
    // The job holds its own copy of the record: nothing of the window is touched.
    watcher_.setFuture(QtConcurrent::run([job, everyMode = everyMode_] {
        // Nothing may be rethrown into the slot that takes the result.
        try {
            return Answered(*job.record, job.at, everyMode, *job.stop);
        } catch (const std::bad_alloc&) {
            ProbeAnswer answer;
            answer.report.mode = job.record->mode;
            answer.report.error = Describe(OutOfMemory{});
            return answer;
        }
    }));
}

void ProbeWorker::Finished() {
    const Job done = *running_;
    running_.reset();
    const ProbeAnswer answer = watcher_.result();
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        Start(std::move(next));
    }
    if (!done.stop->cancelled) {
        answer_(done.record, answer);
    }
}

}  // namespace velmora
