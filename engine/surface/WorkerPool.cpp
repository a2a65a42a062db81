#include "surface/WorkerPool.h"

#include <algorithm>
#include <new>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace velmora {

int MachineThreads() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

namespace {

// More threads than this only add wake-ups: a picture has 544 rows.
constexpr int kMostThreads = 64;

// Alone, as on many threads: a task that throws does not keep the later
// ones from running, and the first exception comes out after the last.
void RunInCaller(int count, const std::function<void(int, int)>& task) {
    std::exception_ptr error;
    for (int k = 0; k < count; ++k) {
        try {
            task(k, 0);
        } catch (...) {
            if (!error) {
                error = std::current_exception();
            }
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace

WorkerPool::WorkerPool(int threads)
    : threads_(std::clamp(threads, 1, kMostThreads)), scratch_(static_cast<std::size_t>(threads_)) {}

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
    // A system that refuses a thread (no memory for its stack, a process
    // limit) leaves fewer threads to share the tasks, down to the caller alone.
    try {
        workers_.reserve(static_cast<std::size_t>(threads_ - 1));
        for (int k = 1; k < threads_; ++k) {
            workers_.emplace_back([this, k] { Work(k); });
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    started_ = true;
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    RunInSlots(count, [&task](int k, int) { task(k); });
}

std::byte* WorkerPool::Scratch(int slot, std::size_t bytes) {
    SlotScratch& kept = scratch_.at(static_cast<std::size_t>(slot));
    if (kept.size < bytes) {
        kept.memory = std::unique_ptr<std::byte[]>(new std::byte[bytes]);  // uninitialised, as it is only written first
        kept.size = bytes;
    }
    return kept.memory.get();
}

void WorkerPool::RunInSlots(int count, const std::function<void(int, int)>& task) {
    const std::lock_guard turn(turn_);
    if (threads_ > 1 && count > 1 && !started_) {
        Start();
    }
    if (workers_.empty() || count <= 1) {
        RunInCaller(count, task);
        return;
    }
    uint32_t generation = 0;
    {
        const std::lock_guard lock(mutex_);
        generation = ++generation_;
        task_ = &task;
        count_ = count;
        completed_ = 0;
        error_ = nullptr;
        next_.store(uint64_t{generation} << 32, std::memory_order_relaxed);
        open_ = true;
    }
    wake_.notify_all();
    const int mine = Drain(generation, &task, count, 0);
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        open_ = false;
        completed_ += mine;
        done_.wait(lock, [&] { return completed_ == count; });
        task_ = nullptr;
        error = error_;
        error_ = nullptr;
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void WorkerPool::Work(int slot) {
    uint32_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* task = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen); });
            if (stopping_) {
                return;
            }
            seen = generation_;
            task = task_;
            count = count_;
        }
        // A worker that joins late may hold the task of a run already over:
        // it finds no task of that run left and calls nothing.
        const int mine = Drain(seen, task, count, slot);
        if (mine > 0) {
            const std::lock_guard lock(mutex_);
            completed_ += mine;
            if (completed_ == count_) {
                done_.notify_one();
            }
        }
    }
}

int WorkerPool::Drain(uint32_t generation, const std::function<void(int, int)>* task, int count, int slot) {
    int ran = 0;
    uint64_t next = next_.load(std::memory_order_relaxed);
    for (;;) {
        const auto k = static_cast<int>(static_cast<uint32_t>(next));
        if (static_cast<uint32_t>(next >> 32) != generation || k >= count) {
            return ran;
        }
        if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) {
            continue;  // `next` now holds the current value
        }
        try {
            (*task)(k, slot);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!error_) {
                error_ = std::current_exception();
            }
        }
        ++ran;
        next = next_.load(std::memory_order_relaxed);
    }
}

}  // namespace velmora
