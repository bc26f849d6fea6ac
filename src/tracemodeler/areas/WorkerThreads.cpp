/*
 * Runs one function on the calling thread and on helpers kept from run to run. `Run` posts the job
 * and a number of open places under `mutex`; a helper waking in `Serve` takes one place.
 */
#include "tracemodeler/areas/WorkerThreads.h"

#include <algorithm>
#include <exception>
#include <system_error>

cTMWorkerThreads& cTMWorkerThreads::Shared()
{
    static cTMWorkerThreads shared;
    return shared;
}

void cTMWorkerThreads::Run(unsigned count, const std::function<void()>& work)
{
    const std::scoped_lock oneAtATime(runs);
    // The caller works too, so a count of 4 needs 3 helpers.
    const std::size_t helpers = count > 1 ? count - 1 : 0;
    {
        const std::scoped_lock lock(mutex);
        try
        {
            while (threads.size() < helpers)
                threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
        }
        catch (const std::system_error&)
        {
            // Those that could be started share the work.
        }
        job = &work;
        waiting = static_cast<unsigned>(std::min(helpers, threads.size()));
    }
    wake.notify_all();

    std::exception_ptr failure;
    try
    {
        work();
    }
    catch (...)
    {
        failure = std::current_exception();
    }

    std::unique_lock lock(mutex);
    // Withdraws the places not yet taken, so that no late helper reaches for `job` once it is
    // cleared.
    waiting = 0;
    // Helpers use the caller's `work` by reference, so even a failure must wait for them.
    finished.wait(lock, [this] { return running == 0; });
    job = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}

void cTMWorkerThreads::Serve(const std::stop_token& stop)
{
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return waiting > 0; }))
    {
        // Both counts change under one lock, so `Run` cannot miss a helper that has taken a place.
        --waiting;
        ++running;
        const std::function<void()>& work = *job;
        lock.unlock();
        try
        {
            work();
        }
        catch (...)
        {
            // What this thread took up and left undone, the caller learns of from the work itself.
        }
        lock.lock();
        if (--running == 0)
            finished.notify_all();
    }
}
