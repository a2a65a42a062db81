#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "surface/WorkerPool.h"

namespace velmora {
namespace {

struct PoolCase {
    const char* name;
    int threads;
    int tasks;
};

class EveryTaskOnce : public testing::TestWithParam<PoolCase> {};

// Run after run on one pool, as presses reuse it: each task runs exactly
// once per run and every run has ended when Run returns.
TEST_P(EveryTaskOnce, InEveryRun) {
    const PoolCase c = GetParam();
    WorkerPool pool(c.threads);
    for (int run = 0; run < 50; ++run) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.tasks));
        pool.Run(c.tasks, [&](int k) { runs[static_cast<std::size_t>(k)].fetch_add(1); });
        for (int k = 0; k < c.tasks; ++k) {
            ASSERT_EQ(runs[static_cast<std::size_t>(k)].load(), 1) << "run " << run << ", task " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryTaskOnce,
                         testing::Values(PoolCase{"one_thread", 1, 17}, PoolCase{"no_task", 4, 0},
                                         PoolCase{"one_task", 4, 1}, PoolCase{"fewer_tasks_than_threads", 8, 3},
                                         PoolCase{"many_tasks", 4, 68}, PoolCase{"two_threads", 2, 68}),
                         CaseName{});

TEST(WorkerPool, OneThreadRunsEveryTaskInTheCaller) {
    WorkerPool pool(1);
    std::vector<std::thread::id> ran(5);
    pool.Run(5, [&](int k) { ran[static_cast<std::size_t>(k)] = std::this_thread::get_id(); });
    for (const std::thread::id& id : ran) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST(WorkerPool, SeveralThreadsShareTheTasks) {
    WorkerPool pool(4);
    std::vector<std::thread::id> ran(64);
    // Each task waits a little so that one thread cannot take them all.
    pool.Run(64, [&](int k) {
        ran[static_cast<std::size_t>(k)] = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    std::sort(ran.begin(), ran.end());
    EXPECT_GT(std::unique(ran.begin(), ran.end()) - ran.begin(), 1);
}

class ThrowingTask : public testing::TestWithParam<PoolCase> {};

// The same contract whether the caller runs every task alone or shares them.
TEST_P(ThrowingTask, IsRethrownAfterTheOthersEnd) {
    const PoolCase c = GetParam();
    WorkerPool pool(c.threads);
    std::atomic<int> ended{0};
    EXPECT_THROW(pool.Run(c.tasks,
                          [&](int k) {
                              if (k == 7) {
                                  throw std::runtime_error("task 7");
                              }
                              ended.fetch_add(1);
                          }),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), c.tasks - 1);
    // The pool is usable again afterwards.
    std::atomic<int> again{0};
    pool.Run(10, [&](int) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowingTask,
                         testing::Values(PoolCase{"one_thread", 1, 40}, PoolCase{"two_threads", 2, 40},
                                         PoolCase{"four_threads", 4, 40}),
                         CaseName{});

// A press may run on a thread of its own (the window's worker), and two
// such threads may share a surface: their runs take turns.
TEST(WorkerPool, RunsFromOtherThreadsTakeTurns) {
    WorkerPool pool(3);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> total{0};
    auto press = [&] {
        for (int run = 0; run < 20; ++run) {
            pool.Run(8, [&](int) {
                total.fetch_add(1);
                if (inside.fetch_add(1) >= 3) {
                    overlapped.store(true);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                inside.fetch_sub(1);
            });
        }
    };
    std::thread a(press);
    std::thread b(press);
    a.join();
    b.join();
    EXPECT_EQ(total.load(), 2 * 20 * 8);
    EXPECT_FALSE(overlapped.load()) << "more tasks at once than the pool has threads";
}

TEST(WorkerPool, MachineThreadsIsAtLeastOne) { EXPECT_GE(MachineThreads(), 1); }

}  // namespace
}  // namespace velmora
