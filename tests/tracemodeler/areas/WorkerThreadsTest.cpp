#include "tracemodeler/areas/WorkerThreads.h"

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <chrono>
#include <stdexcept>

namespace
{

constexpr int kItems = 400;

// Takes up items until none are left; each is counted by the thread that took it. The items are slow, so that
// helpers are still at work when the caller has run out of them.
struct SharedItems
{
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> next = 0;
    std::array<std::atomic<int>, kItems> done{};

    void Work()
    {
        for (int item = next++; item < kItems; item = next++)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++done[item];
        }
    }
};

} // namespace

TEST(WorkerThreads, EveryItemIsDoneOnceWhenRunReturns)
{
    cTMWorkerThreads threads;
    for (const unsigned count : {1U, 2U, 8U, 3U})
    {
        SharedItems items;
        threads.Run(count, [&] { items.Work(); });
        for (int item = 0; item < kItems; ++item)
            ASSERT_EQ(items.done[item], 1) << count << " threads, item " << item;
    }
}

TEST(WorkerThreads, WhatTheCallerThrowsComesAfterTheOthersHaveEnded)
{
    cTMWorkerThreads threads;
    SharedItems items;
    EXPECT_THROW(threads.Run(4,
                             [&] {
                                 items.Work();
                                 if (std::this_thread::get_id() == items.caller)
                                     throw std::runtime_error("failed");
                             }),
                 std::runtime_error);
    for (int item = 0; item < kItems; ++item)
        ASSERT_EQ(items.done[item], 1) << item;
}
