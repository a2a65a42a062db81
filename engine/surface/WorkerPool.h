#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

// How many threads this process may run at once: the processors it is
// allowed to use (a `taskset` mask counts), at least 1.
int MachineThreads();

// Threads kept waiting between presses, so that splitting a press among them
// costs a wake-up instead of a thread start (0.07 to 0.4 ms each). Run may be
// called from any thread, also one that is not the program's main thread;
// calls from several threads take turns.
class WorkerPool {
public:
    // `threads` counts the thread that calls Run, which always takes part:
    // 1 (or less) starts no thread and runs every task in the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return threads_; }

    // Runs task(0) .. task(count - 1), each once, spread over the pool's
    // threads and the caller in no set order, and returns when all have
    // ended. When tasks throw, the first exception caught is rethrown here
    // once every task has ended; the other tasks still run.
    void Run(int count, const std::function<void(int)>& task);

    // As Run, handing each task also the slot of the thread that runs it: 0
    // for the caller, 1 .. Threads() - 1 for the pool's own. No two tasks
    // that run at once have the same slot.
    void RunInSlots(int count, const std::function<void(int task, int slot)>& task);

    // At least `bytes` bytes kept for `slot` from run to run (aligned as
    // operator new aligns), for a task of that slot to work in without
    // asking the system for memory on every run. Only that slot's task may
    // call it, and the memory is the slot's until the next call.
    std::byte* Scratch(int slot, std::size_t bytes);

private:
    struct SlotScratch {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size = 0;
    };

    void Start();
    void Work(int slot);
    // Takes tasks of run `generation` until none is left; returns how many it ran.
    int Drain(uint32_t generation, const std::function<void(int, int)>* task, int count, int slot);

    int threads_;
    std::mutex turn_;  // one Run at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;  // started by the first Run that needs them
    std::vector<SlotScratch> scratch_;  // one per slot
    bool started_ = false;
    // The run in hand, set under mutex_ before `open_` lets workers join.
    const std::function<void(int, int)>* task_ = nullptr;
    int count_ = 0;
    uint32_t generation_ = 0;
    bool open_ = false;  // workers may still join the run in hand
    int completed_ = 0;  // tasks of the run in hand that have ended
    bool stopping_ = false;
    std::exception_ptr error_;
    // The next task to take, with its run's generation in the high half: a
    // worker that joined a run late can take no task of a later one, so Run
    // waits only for tasks taken, never for a thread the system has not
    // scheduled yet.
    std::atomic<uint64_t> next_{0};
};

}  // namespace velmora
