// Times the host on boards that it makes itself, each of a shape that once cost far more than its size: what must
// grow with the work and no faster.
//
//     shapes_benchmark [--benchmark_filter=...] [--keep FOLDER]
//
// DRCHOST=PROGRAM: times another build's host on the same boards.
// --keep: leaves each board and its rules in the folder, as NAME.board.json and NAME.rules.json, to look into.
// cpu: the host's user and system time, which the load of the machine disturbs less than the real time.

#include "HostProcess.h"
#include "app/files/RulesFile.h"
#include "support/BoardBuilder.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

const std::string kNet = "SIG";

std::filesystem::path keptFolder;

// The four kinds in turn, over the given nets. A record's ID is its kind.
std::vector<StoredRule> FourRules(int count, const std::function<std::string(int)>& netOf)
{
    static const char* const kSettings[] = {
        "KF:2.000000e+09, AP:1.500000e-03, GW:7.500000e-03, VS:3.000000e-03, MRL:7.500000e-04, OSZ:2.000000e-03, "
        "FLAGS:0",
        "KF:2.000000e+09, AP:1.500000e-03, MRL:7.500000e-04, RCA:1.500000e-01, BSD:7.500000e-03, FLAGS:0",
        "DR:1.000000e-01, SR:3.000000e-01, FLAGS:0",
        "KF:2.000000e+09, RCA:1.500000e-01, BSD:7.500000e-03, FLAGS:0",
    };
    std::vector<StoredRule> rules;
    for (int id = 1; id <= count; ++id)
    {
        StoredRule& rule = rules.emplace_back();
        const int kind = (id - 1) % 4;
        rule.record = "RULE (V:1.0)\nID:" + std::to_string(kind + 1) + "\nNAME:\"Rule " + std::to_string(id) +
                      "\"\nENABLED:1\nTYPE_SPEC\n" + kSettings[kind] + "\nEND RULE\n\n";
        rule.nets = {netOf(id)};
    }
    return rules;
}

// A meander of straight rows, each cut into equal pieces, filling a square of the given side about the origin.
MmPoints Meander(double side, int rows, int piecesPerRow)
{
    const double pitch = side / rows;
    const double length = 0.9 * side;
    MmPoints points;
    for (int row = 0; row < rows; ++row)
    {
        const double y = -side / 2 + pitch * (row + 0.5);
        for (int piece = 0; piece <= piecesPerRow; ++piece)
        {
            const double along = length * piece / piecesPerRow;
            points.push_back({row % 2 ? length / 2 - along : along - length / 2, y});
        }
    }
    return points;
}

// 51,200 pieces over a plane with five slots, which give the findings.
Board Serpentine(bool farVias)
{
    BoardBuilder builder = BoardBuilder::TwoLayers().Supply("GND", 0).Net(kNet, 1e9);
    std::vector<MmPoints> slots;
    for (double x = 10; x <= 50; x += 10)
        slots.push_back(Rectangle({x - 0.5, 2}, {x + 0.5, 38}));
    builder.Area("GND", "Bottom", Rectangle({-30, -20}, {30, 20}), slots);
    builder.Route(kNet, "Top", Meander(36, 32, 1600));
    if (farVias)
        builder.Via("GND", {700, 700}).Via("GND", {-700, -700});
    return builder;
}

// One net of the given number of pieces in a square of the given side, over a plane that covers it.
Board OneNet(int pieces, double side)
{
    constexpr int kRows = 125;
    BoardBuilder builder = BoardBuilder::TwoLayers().Supply("GND", 0).Net(kNet, 1e9);
    const double margin = std::min(1.0, side / 100);
    builder.Area("GND", "Bottom",
                 Rectangle({-side / 2 - margin, -side / 2 - margin}, {side / 2 + margin, side / 2 + margin}));
    return builder.Route(kNet, "Top", Meander(side, kRows, pieces / kRows));
}

// A net in one straight line over a plane with a row of narrow slots across it, 0.1 apart.
Board Cutouts(int holes)
{
    const double length = 0.1 * holes;
    std::vector<MmPoints> cutouts;
    for (int hole = 0; hole < holes; ++hole)
    {
        const double x = -length / 2 + 0.1 * hole;
        cutouts.push_back(Rectangle({x, -0.3}, {x + 0.05, 0.3}));
    }
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Net(kNet, 1e9)
        .Area("GND", "Bottom", Rectangle({-length / 2 - 5, -20}, {length / 2 + 5, 20}), cutouts)
        .Route(kNet, "Top", {{-length / 2 - 2, 0.01}, {length / 2 + 2, 0.01}});
}

std::string NetName(int number)
{
    return kNet + std::to_string(number);
}

// Short nets in rows over a plane.
Board ManyNets(int count)
{
    constexpr int kPerRow = 100;
    const double rows = std::ceil(static_cast<double>(count) / kPerRow);
    BoardBuilder builder = BoardBuilder::TwoLayers().Supply("GND", 0);
    builder.Area("GND", "Bottom", Rectangle({-1, -1}, {kPerRow + 1, rows + 1}));
    for (int net = 0; net < count; ++net)
    {
        const MmPoint start{static_cast<double>(net % kPerRow), static_cast<double>(net / kPerRow)};
        builder.Net(NetName(net), 1e9).Route(NetName(net), "Top", {start, {start.x + 0.5, start.y}});
    }
    return builder;
}

void Time(benchmark::State& state, std::string name, const std::function<Board()>& make,
          const std::vector<StoredRule>& rules, const char* button)
{
    const TemporaryFolder folder;
    const std::string board = folder.Path("shape.board.json");
    {
        std::ofstream(board) << BoardFileText(make());
    }
    if (!keptFolder.empty())
    {
        std::ranges::replace(name, '/', '-');
        std::filesystem::copy_file(board, keptFolder / (name + ".board.json"),
                                   std::filesystem::copy_options::overwrite_existing);
        WriteRulesFile(keptFolder / (name + ".rules.json"), rules);
    }
    for ([[maybe_unused]] auto iteration : state)
    {
        WriteRulesFile(folder.Path("rules.json"), rules);
        const std::optional<HostCost> cost = RunHost(board, folder.Path("rules.json"), folder.Path(), button);
        if (!cost)
            return state.SkipWithError("drchost failed");
        state.counters["memory"] = {cost->memory, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024};
        state.counters["cpu"] = cost->cpu;
    }
}

void Register(const std::string& name, std::function<Board()> make, std::vector<StoredRule> rules,
              const char* button = "--run")
{
    benchmark::RegisterBenchmark(name.c_str(), Time, name, std::move(make), std::move(rules), button)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int argument = 1; argument + 1 < argc; ++argument)
        if (std::string(argv[argument]) == "--keep")
            keptFolder = argv[argument + 1];
    const std::vector<StoredRule> oneNet = FourRules(4, [](int) { return kNet; });
    Register(
        "serpentine", [] { return Serpentine(false); }, oneNet);
    Register(
        "serpentine/far-vias", [] { return Serpentine(true); }, oneNet);
    for (const int pieces : {100'000, 200'000, 1'000'000})
    {
        Register(
            "packed/" + std::to_string(pieces), [=] { return OneNet(pieces, 25); }, oneNet);
        Register(
            "spread/" + std::to_string(pieces), [=] { return OneNet(pieces, 1200); }, oneNet);
    }
    for (const int holes : {1'000, 10'000})
        Register(
            "cutouts/" + std::to_string(holes), [=] { return Cutouts(holes); }, oneNet);
    for (const int count : {2'500, 10'000})
        Register(
            "validate/" + std::to_string(count), [=] { return ManyNets(count); },
            FourRules(count, [](int id) { return NetName(id - 1); }), "--validate");
    benchmark::RunSpecifiedBenchmarks();
}
