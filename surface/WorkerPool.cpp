/*
 * Runs a numbered batch of tasks on the calling thread and up to threads_ - 1 workers, which start
 * at the first batch that needs them. Run publishes the task under the mutex with a new
 * generation, and every thread takes indices from one atomic counter. Run returns only after each
 * worker that joined has left, then rethrows the first exception a task threw.
 */
#include "surface/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace velmora {

namespace {

// More threads than this only add wake-ups: a picture has 544 rows.
constexpr int kMostThreads = 64;

}  // namespace

int MachineThreads() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // On Linux, the affinity mask counts only the CPUs this process may use.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
#endif
    // hardware_concurrency may report 0, hence the floor of 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// For example, 0 becomes 1 and 100 becomes 64.
WorkerPool::WorkerPool(int threads) : threads_(std::clamp(threads, 1, kMostThreads)) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::Start() {
    workers_.reserve(static_cast<std::size_t>(threads_ - 1));
    for (int k = 1; k < threads_; ++k) {
        workers_.emplace_back([this] { Work(); });
    }
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    // Concurrent Run calls wait their turn, so task_ and count_ serve one batch at a time.
    const std::lock_guard turn(turn_);
    // A single thread, or a batch of at most one task, runs inline with no wake-ups.
    if (threads_ == 1 || count <= 1) {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
        return;
    }
    if (workers_.empty()) {
        Start();
    }
    {
        const std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        error_ = nullptr;
        ++generation_;
        open_ = true;
    }
    wake_.notify_all();
    Drain();
    std::exception_ptr error;
    {
        // Every task has been taken; a worker that wakes from now on has
        // nothing to do and stays asleep, and those inside finish theirs.
        std::unique_lock lock(mutex_);
        open_ = false;
        done_.wait(lock, [this] { return joined_ == 0; });
        task_ = nullptr;
        error = error_;
        error_ = nullptr;
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void WorkerPool::Work() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen); });
            if (stopping_) {
                return;
            }
            // Recording the generation keeps a worker from joining the same batch twice.
            seen = generation_;
            ++joined_;
        }
        Drain();
        {
            const std::lock_guard lock(mutex_);
            if (--joined_ == 0) {
                done_.notify_one();
            }
        }
    }
}

void WorkerPool::Drain() {
    // Each index is handed out once. For a count of 3, the fetch that returns 3 stops the loop,
    // and the counter resets at the next Run.
    for (int k = next_.fetch_add(1, std::memory_order_relaxed); k < count_;
         k = next_.fetch_add(1, std::memory_order_relaxed)) {
        try {
            (*task_)(k);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            // Only the first exception is kept; the remaining tasks still run.
            if (!error_) {
                error_ = std::current_exception();
            }
        }
    }
}

}  // namespace velmora
