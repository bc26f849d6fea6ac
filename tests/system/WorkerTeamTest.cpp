#include "system/WorkerTeam.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{

TEST(WorkerTeam, DoesEachTaskOnceOverBatchAfterBatch)
{
    for (const int helperCount : {0, 1, 3})
    {
        WorkerTeam team(helperCount);
        ASSERT_EQ(team.GetSize(), helperCount + 1);
        for (const std::size_t count : {0, 1, 2, 7, 500})
        {
            std::vector<std::atomic<int>> calls(count);
            std::vector<int> workers(count, -1);
            team.ForEach(count, [&](std::size_t index, int worker) {
                ++calls[index];
                workers[index] = worker;
            });
            for (std::size_t i = 0; i < count; ++i)
            {
                EXPECT_EQ(calls[i], 1) << helperCount << " " << count << " " << i;
                EXPECT_GE(workers[i], 0);
                EXPECT_LT(workers[i], team.GetSize());
            }
        }
    }
}

// Run in a process of its own: every thread started after it asks for a stack larger than the address space.
void StartWhereNoThreadCanStart()
{
    constexpr std::size_t kStackBeyondAnyAddressSpace = std::size_t{1} << 50;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0 ||
        pthread_attr_setstacksize(&attributes, kStackBeyondAnyAddressSpace) != 0 ||
        pthread_setattr_default_np(&attributes) != 0)
        std::_Exit(3);

    WorkerTeam team(4);
    std::atomic<int> calls = 0;
    team.ForEach(100, [&](std::size_t, int) { ++calls; });
    std::_Exit(team.GetSize() == 1 && calls == 100 ? 0 : 1);
}

// The system may refuse a thread, as when the process may map no more memory for its stack; the team then does its
// work with the workers it has.
TEST(WorkerTeam, WorksWithoutTheHelpersThatTheSystemRefuses)
{
    EXPECT_EXIT(StartWhereNoThreadCanStart(), testing::ExitedWithCode(0), "");
}

TEST(WorkerTeam, SharesOutWorkWhileOneTaskWaits)
{
    WorkerTeam team(2);
    std::atomic<bool> released = false;
    std::set<std::thread::id> threads;
    std::mutex mutex;
    team.ForEach(3, [&](std::size_t index, int /*worker*/) {
        {
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        // The first task holds its worker until another task has run, which only another worker can do.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        if (index == 0)
        {
            while (!released && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        }
        else
            released = true;
    });
    EXPECT_TRUE(released);
    EXPECT_GE(threads.size(), 2u);
}

} // namespace
