/*
 * Keeps at most one job waiting and one running. Post and CancelAll change the waiting slot and
 * raise the running job's cancel flag under the mutex. Loop takes the waiting job, runs it outside
 * the lock, then clears running_ and wakes WaitUntilIdle.
 */
#include "window/PressThread.h"

#include <exception>

namespace velmora {

PressThread::PressThread(Failed failed) : failed_(std::move(failed)), thread_([this] { Loop(); }) {}

PressThread::~PressThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_ = nullptr;
        // join waits for the running job to notice its flag and return; Loop then sees stopping_
        // and ends.
        CancelRunning();
    }
    wake_.notify_one();
    thread_.join();
}

void PressThread::Post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        CancelRunning();
    }
    wake_.notify_one();
}

void PressThread::CancelAll() {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = nullptr;
        CancelRunning();
    }
    // A job still running keeps running_ set, so WaitUntilIdle returns only after Loop clears it.
    idle_.notify_all();
}

void PressThread::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == nullptr && waiting_ == nullptr; });
}

void PressThread::Report(const std::string& what) const {
    if (failed_) {
        // Whatever the report itself throws is dropped: the thread goes on.
        try {
            failed_(what);
        } catch (...) {
        }
    }
}

void PressThread::CancelRunning() {
    if (running_) {
        running_->cancelled.store(true, std::memory_order_relaxed);
    }
}

void PressThread::Loop() {
    for (;;) {
        Job job;
        std::shared_ptr<PressControl> control;
        {
            std::unique_lock lock(mutex_);
            // stopping_ is checked before any waiting job, so nothing starts once destruction has
            // begun.
            wake_.wait(lock, [this] { return stopping_ || waiting_ != nullptr; });
            if (stopping_) {
                return;
            }
            job = std::move(waiting_);
            waiting_ = nullptr;
            control = std::make_shared<PressControl>();
            running_ = control;
        }
        // A job reports its own failures; one that still throws must not
        // end the program from this thread, and the next job runs as usual.
        try {
            // Run without the lock, so Post and CancelAll can cancel it meanwhile.
            job(*control);
        } catch (const std::exception& error) {
            Report(error.what());
        } catch (...) {
            Report("an unknown error");
        }
        {
            const std::lock_guard lock(mutex_);
            running_.reset();
        }
        idle_.notify_all();
    }
}

}  // namespace velmora
