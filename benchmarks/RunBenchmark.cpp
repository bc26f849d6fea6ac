#include "BoardMain.h"
#include "RulesRun.h"
#include "support/OpenModule.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    for (const auto& path : board.paths)
        count += static_cast<double>(path.points.size()) - 1;
    return count;
}

// The host's peak memory in bytes; nothing when it did not run to its end.
std::optional<double> RunHost(const std::string& board, const std::string& rules, const std::string& preferences)
{
    const char* arguments[] = {DRCHOST_PROGRAM, board.c_str(),       "--rules", rules.c_str(),
                               "--preferences", preferences.c_str(), "--run",   nullptr};
    posix_spawn_file_actions_t silence;
    posix_spawn_file_actions_init(&silence);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&silence, stream, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, arguments[0], &silence, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&silence);

    int status = 0;
    rusage usage{};
    if (error || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return 1024.0 * static_cast<double>(usage.ru_maxrss);
}

void WholeRun(benchmark::State& state, const std::filesystem::path& board)
{
    for ([[maybe_unused]] auto iteration : state)
    {
        const TemporaryFolder folder;
        WriteRulesFile(folder.Path("rules.json"), ReadRulesFile(RulesFileOf(board)));
        const std::optional<double> memory = RunHost(board, folder.Path("rules.json"), folder.Path());
        if (!memory)
            return state.SkipWithError("drchost failed");
        state.counters["memory"] = {*memory, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024};
    }
    state.counters["segments"] = {CountSegments(ReadBoardFile(board)), benchmark::Counter::kIsIterationInvariantRate};
}

// Its time is the longest between two looks at the Cancel button.
void CancelDelay(benchmark::State& state, const std::filesystem::path& board)
{
    for ([[maybe_unused]] auto iteration : state)
    {
        OpenModule module(ReadBoardFile(board), ReadRulesFile(RulesFileOf(board)));
        Clock::time_point lastLook = Clock::now();
        std::chrono::duration<double> longest{};
        module.progress.onCancelCheck = [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max<std::chrono::duration<double>>(longest, now - std::exchange(lastLook, now));
        };
        DeafListener listener;
        RunDRCEngine(module.manager, listener, true, true);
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
