/*
 * Registers two benchmarks for each board. WholeRun starts the host as a process of its own and
 * reports its memory and the segments handled per second. CancelDelay runs the engine in this
 * process instead, where it can hook the progress object and measure the gaps between cancel
 * checks.
 */
#include "BoardMain.h"
#include "HostProcess.h"
#include "RulesRun.h"
#include "app/files/BoardFile.h"
#include "support/OpenModule.h"

#include <algorithm>
#include <chrono>

// run_benchmark NAME.board.json...
// Times `drchost --run` on each board with a copy of its rules, and finds how long a Cancel can go unanswered.

namespace
{

using Clock = std::chrono::steady_clock;

double CountSegments(const Board& board)
{
    double count = 0;
    // A path of 4 points has 3 segments.
    for (const auto& path : board.paths)
        count += static_cast<double>(path.points.size()) - 1;
    return count;
}

void WholeRun(benchmark::State& state, const std::filesystem::path& board)
{
    for ([[maybe_unused]] auto iteration : state)
    {
        // A new folder and a new copy of the rules for each iteration, so that no run starts from
        // what an earlier one wrote.
        const TemporaryFolder folder;
        WriteRulesFile(folder.Path("rules.json"), ReadRulesFile(RulesFileOf(board)));
        const std::optional<HostCost> cost = RunHost(board, folder.Path("rules.json"), folder.Path());
        if (!cost)
            return state.SkipWithError("drchost failed");
        state.counters["memory"] = {cost->memory, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024};
    }
    // This kind of counter is multiplied by the iterations and divided by the time, which gives
    // segments per second over all three runs.
    state.counters["segments"] = {CountSegments(ReadBoardFile(board)), benchmark::Counter::kIsIterationInvariantRate};
}

// Its time is the longest between two looks at the Cancel button.
void CancelDelay(benchmark::State& state, const std::filesystem::path& board)
{
    for ([[maybe_unused]] auto iteration : state)
    {
        OpenModule module(ReadBoardFile(board), ReadRulesFile(RulesFileOf(board)));
        // Starts before the run, so the wait for the first check counts too.
        Clock::time_point lastLook = Clock::now();
        std::chrono::duration<double> longest{};
        module.progress.onCancelCheck = [&] {
            const Clock::time_point now = Clock::now();
            // The exchange stores this look and returns the one before: looks at 0, 2 and 7 ms
            // give gaps of 2 and 5, and longest ends at 5.
            longest = std::max<std::chrono::duration<double>>(longest, now - std::exchange(lastLook, now));
        };
        DeafListener listener;
        RunDRCEngine(module.manager, listener, true, true);
        // Takes the place of the measured time, as the benchmark is registered with UseManualTime.
        state.SetIterationTime(longest.count());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBoardBenchmarks(argc, argv, [&](const std::string& name, const std::filesystem::path& path) {
        benchmark::RegisterBenchmark(("run/" + name).c_str(), WholeRun, path)
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cancel/" + name).c_str(), CancelDelay, path)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    });
}
