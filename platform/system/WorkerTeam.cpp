/*
 * Hands batches to waiting helper threads. Run publishes the work, the busy count and a new batch
 * number under the mutex, wakes the helpers and works along as worker 0. Serve takes each new
 * batch once and counts busy down, and the last helper to finish wakes Run.
 */
#include "system/WorkerTeam.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace
{

// The machine may be shared: more helpers than this gain little and take cores from others.
constexpr unsigned kMaxWorkers = 6;

} // namespace

WorkerTeam::WorkerTeam(int helperCount)
{
    helpers.reserve(helperCount);
    // The system may refuse a thread, as when the process may map no more memory for its stack.
    try
    {
        for (int worker = 1; worker <= helperCount; ++worker)
            helpers.emplace_back([this, worker] { Serve(worker); });
    }
    catch (const std::system_error&)
    {}
}

WorkerTeam::~WorkerTeam()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

void WorkerTeam::ForEach(std::size_t count, const std::function<void(std::size_t index, int worker)>& task)
{
    // Workers draw indexes from one counter, so whoever finishes early takes more; a worker stops
    // once its draw reaches count.
    std::atomic<std::size_t> next = 0;
    const std::function<void(int)> claim = [&](int worker) {
        for (std::size_t index = next++; index < count; index = next++)
            task(index, worker);
    };
    if (count > 1 && !helpers.empty())
        Run(claim);
    else
        claim(0);
}

void WorkerTeam::Run(const std::function<void(int worker)>& batchWork)
{
    {
        const std::lock_guard lock(mutex);
        work = &batchWork;
        busy = static_cast<int>(helpers.size());
        ++batch;
    }
    wake.notify_all();
    batchWork(0);

    std::unique_lock lock(mutex);
    // The helpers use batchWork and the caller's locals by reference, so Run must not return
    // before the last of them is done.
    done.wait(lock, [&] { return busy == 0; });
    work = nullptr;
}

void WorkerTeam::Serve(int worker)
{
    std::uint64_t taken = 0;
    std::unique_lock lock(mutex);
    while (true)
    {
        // The condition is tested before sleeping, so a batch announced before this thread waited
        // is not missed.
        wake.wait(lock, [&] { return stopping || batch != taken; });
        if (stopping)
            return;
        taken = batch;
        const std::function<void(int)>& batchWork = *work;
        lock.unlock();
        batchWork(worker);
        lock.lock();
        if (--busy == 0)
            done.notify_one();
    }
}

WorkerTeam& GetWorkerTeam()
{
    // Eight cores give 6 workers, thus 5 helpers; an unknown core count is reported as 0 and gives
    // none.
    static WorkerTeam team(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers)) - 1);
    return team;
}
