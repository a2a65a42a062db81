// The window's press thread: newest first, and a job that throws.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "window/PressThread.h"

namespace velmora {
namespace {

// Jobs that report what they saw; the first can be held until cancelled.
class Jobs {
public:
    // Runs until cancelled; gives up after a few seconds, so that a thread
    // that never cancels fails the test instead of hanging it.
    PressThread::Job Holding(std::string name) {
        return [this, name](const PressControl& control) {
            started_.set_value();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!control.cancelled && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Note(name + (control.cancelled ? " cancelled" : " never cancelled"));
        };
    }
    // `last`: the test waits for this one.
    PressThread::Job Quick(std::string name, bool last = false) {
        return [this, name, last](const PressControl& control) {
            Note(name + (control.cancelled ? " cancelled" : " ran"));
            if (last) {
                done_.set_value();
            }
        };
    }
    void WaitStarted() { started_.get_future().wait(); }
    void WaitForLast() { done_.get_future().wait(); }
    std::vector<std::string> Seen() {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Note(std::string what) {
        const std::lock_guard lock(mutex_);
        seen_.push_back(std::move(what));
    }
    std::promise<void> started_;
    std::promise<void> done_;
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

TEST(PressThread, NewestWaitingJobRunsAndTheRunningOneIsCancelled) {
    Jobs jobs;
    PressThread thread;
    thread.Post(jobs.Holding("dense"));
    jobs.WaitStarted();
    thread.Post(jobs.Quick("overtaken"));
    thread.Post(jobs.Quick("newest", true));
    jobs.WaitForLast();
    EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"dense cancelled", "newest ran"}));
}

TEST(PressThread, CancelAllDropsTheWaitingJob) {
    Jobs jobs;
    PressThread thread;
    thread.Post(jobs.Holding("dense"));
    jobs.WaitStarted();
    thread.Post(jobs.Quick("waiting"));
    thread.CancelAll();
    // Had the waiting job been kept, the thread would run it before idling.
    thread.WaitUntilIdle();
    EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"dense cancelled"}));
    thread.Post(jobs.Quick("after", true));
    jobs.WaitForLast();
    EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"dense cancelled", "after ran"}));
}

// Without a job waiting: a newer one would cancel the running job itself.
TEST(PressThread, DestroyingItStopsTheRunningJob) {
    Jobs jobs;
    {
        PressThread thread;
        thread.Post(jobs.Holding("dense"));
        jobs.WaitStarted();
    }
    EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"dense cancelled"}));
}

TEST(PressThread, DestroyingItDropsTheWaitingJob) {
    Jobs jobs;
    {
        PressThread thread;
        thread.Post(jobs.Holding("dense"));
        jobs.WaitStarted();
        thread.Post(jobs.Quick("waiting"));
    }
    EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"dense cancelled"}));
}

// A job that throws is said in words, and the thread takes the next job.
TEST(PressThread, AJobThatThrowsIsReportedAndTheNextRuns) {
    struct Case {
        const char* name;
        PressThread::Job job;
        const char* words;
    };
    const Case cases[] = {
        {"standard exception", [](const PressControl&) { throw std::runtime_error("no threads to draw with"); },
         "no threads to draw with"},
        {"anything else", [](const PressControl&) { throw 42; }, "an unknown error"},
    };
    for (const Case& c : cases) {
        std::mutex mutex;
        std::vector<std::string> reported;
        PressThread thread([&](const std::string& what) {
            const std::lock_guard lock(mutex);
            reported.push_back(what);
        });
        Jobs jobs;
        thread.Post(c.job);
        thread.WaitUntilIdle();
        thread.Post(jobs.Quick("next", true));
        jobs.WaitForLast();
        EXPECT_EQ(jobs.Seen(), (std::vector<std::string>{"next ran"})) << c.name;
        const std::lock_guard lock(mutex);
        EXPECT_EQ(reported, (std::vector<std::string>{c.words})) << c.name;
    }
}

}  // namespace
}  // namespace velmora
