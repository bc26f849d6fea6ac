#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that wait between batches of work, so that a small batch costs no thread start. One thread at a time hands
// out batches, and a task never does.
class WorkerTeam
{
public:
    // With no helpers, all work stays on the calling thread. A helper that the system does not start leaves fewer.
    explicit WorkerTeam(int helperCount);
    ~WorkerTeam();

    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    // The calling thread is worker 0.
    int GetSize() const { return static_cast<int>(helpers.size()) + 1; }

    // Calls `task` once for each index below `count`, spread over the workers, and returns when every call has
    // returned. `task` must not throw.
    void ForEach(std::size_t count, const std::function<void(std::size_t index, int worker)>& task);

private:
    void Run(const std::function<void(int worker)>& work);
    void Serve(int worker);

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const std::function<void(int)>* work = nullptr;
    // Counts the batches, so that a helper takes each once.
    std::uint64_t batch = 0;
    int busy = 0;
    bool stopping = false;
    std::vector<std::thread> helpers;
};

// The process's team, started when it is first asked for, with a few helpers where the processor has the cores.
WorkerTeam& GetWorkerTeam();
