#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "press/Press.h"

namespace velmora {

// Runs presses one at a time on a thread of its own, newest first: a press
// posted while another waits takes its place, and the one drawing is told
// to stop (through its PressControl) as soon as anything newer is posted.
// The thread lives as long as the object; destroying it stops the press
// drawing, drops the one waiting and waits for the thread to end. A job that
// throws ends there: the thread goes on with the next, and the exception's
// words go to `failed`, when given, on the press thread.
class PressThread {
public:
    // One press; it should hand `control` to RecordPress and, when the
    // record comes back cancelled, deliver nothing.
    using Job = std::function<void(const PressControl& control)>;

    using Failed = std::function<void(const std::string& what)>;

    explicit PressThread(Failed failed = nullptr);
    ~PressThread();
    PressThread(const PressThread&) = delete;
    PressThread& operator=(const PressThread&) = delete;

    // Replaces the job waiting, if any, and cancels the one running.
    void Post(Job job);
    // Drops the job waiting and cancels the one running.
    void CancelAll();
    // Returns once no job waits and none runs.
    void WaitUntilIdle();

private:
    void Loop();
    void Report(const std::string& what) const;
    // Sets the flag of the job running, if any. The mutex is held.
    void CancelRunning();

    Failed failed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // a job ended
    Job waiting_;
    std::shared_ptr<PressControl> running_;
    bool stopping_ = false;
    // Declared last: it starts once everything it uses exists.
    std::thread thread_;
};

}  // namespace velmora
