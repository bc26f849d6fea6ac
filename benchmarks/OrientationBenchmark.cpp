#include "BoardMain.h"
#include "RulesRun.h"
#include "support/OpenModule.h"
#include "support/SameFindings.h"

#include <memory>
#include <optional>

// orientation_benchmark NAME.board.json...
// Runs each board's rules on the board as given and on the board drawn backwards, moved, turned and mirrored, and
// counts the findings that are not the same. The error stream names each of them.
//
// findings: as given
// differ:   found only as given or only when put down the other way

namespace
{

RuleFindings RunRules(const Board& board, const std::vector<StoredRule>& rules)
{
    OpenModule module(board, rules);
    DeafListener listener;
    RunDRCEngine(module.manager, listener, true, true);
    return FindingsOfEveryRule();
}

struct BoardRun
{
    Board board;
    std::vector<StoredRule> rules;
    std::optional<RuleFindings> asGiven;
};

void SameFindings(benchmark::State& state, const std::string& name, const std::shared_ptr<BoardRun>& run,
                  const NamedPlacement& orientation)
{
    if (!run->asGiven)
        run->asGiven = RunRules(run->board, run->rules);
    FindingDifferences differences;
    for ([[maybe_unused]] auto iteration : state)
    {
        const RuleFindings placed = RunRules(orientation.placement.Apply(run->board), run->rules);
        differences = CompareFindings(*run->asGiven, placed, orientation.placement, Mm(0.5));
    }
    state.counters["findings"] = static_cast<double>(run->asGiven->size());
    state.counters["differ"] = static_cast<double>(differences.Count());
    std::cerr << name << ", " << orientation.name << ": " << differences.Count() << " of " << run->asGiven->size()
              << " findings differ" << differences << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    return RunBoardBenchmarks(argc, argv, [&](const std::string& name, const std::filesystem::path& path) {
        const auto run = std::make_shared<BoardRun>(ReadBoardFile(path), ReadRulesFile(RulesFileOf(path)));
        for (const NamedPlacement& orientation : Orientations())
            benchmark::RegisterBenchmark(("orientation/" + name + "/" + orientation.name).c_str(), SameFindings, name,
                                         run, orientation)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    });
}
