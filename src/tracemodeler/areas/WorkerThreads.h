#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

// Threads that wait between one piece of work and the next, so that a short one does not pay for starting them.
// The work shares itself out: each thread runs it once, and one that begins late finds nothing left to do.
class cTMWorkerThreads
{
public:
    // Lives until the program ends or the module is unloaded.
    static cTMWorkerThreads& Shared();

    cTMWorkerThreads() = default;
    cTMWorkerThreads(const cTMWorkerThreads&) = delete;
    cTMWorkerThreads& operator=(const cTMWorkerThreads&) = delete;

    // Runs `work` on up to `count` threads, the caller's among them, and returns when every run that began has
    // ended. Threads that have not taken it up by the time the caller's own run ends are not waited for. What the
    // caller's run throws is thrown on when the others have ended; what a helper's throws is left to the work to
    // tell.
    void Run(unsigned count, const std::function<void()>& work);

private:
    void Serve(const std::stop_token& stop);

    std::mutex runs;
    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    const std::function<void()>* job = nullptr;
    // Helpers that may still take up the job, and those that have and are at it.
    unsigned waiting = 0;
    unsigned running = 0;
    // Last, so that the threads end before what they use.
    std::vector<std::jthread> threads;
};
