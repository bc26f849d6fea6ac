#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fieldsolver
{

// Threads that wait between batches of work, so that a small batch costs no thread start.
class WorkerTeam
{
public:
    // With no helpers, all work stays on the calling thread.
    explicit WorkerTeam(int helperCount);
    ~WorkerTeam();

    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    // The calling thread is worker 0.
    int GetSize() const { return static_cast<int>(helpers.size()) + 1; }

    // Calls `work` once for each worker at the same time, and returns when every call has returned. `work` must not
    // throw.
    void Run(const std::function<void(int worker)>& work);

private:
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

} // namespace fieldsolver
