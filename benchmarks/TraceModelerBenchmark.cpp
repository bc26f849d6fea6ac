// Models every signal net of the given boards, and holds the references against a direct point-in-area query.
//
//     tracemodeler_benchmark [--list] BOARD...
//
// midpoints: traces' midpoints, on either side, that lie 0.5 mm or more from every edge of the nearest area
// right%:    the share of them whose reference item names that area
// wrong:     midpoints 0.2 mm or more from any edge that matters, with an area or without, that name another
// linked%:   the share of the pairs' length that has a differential partner
// --list:    prints each midpoint that is not right, or wrong

#include "app/files/BoardFile.h"
#include "drc/model/DRCTraceModeler.h"
#include "host/Units.h"
#include "support/AreaProbe.h"
#include "support/LoadedBoard.h"
#include "system/Assert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace
{

constexpr double kOwnEdgeMargin = 0.5;
constexpr double kAnyEdgeMargin = 0.2;

bool listMisses = false;
int assertionCount = 0;

struct Tally
{
    double traces = 0;
    double midpoints = 0;
    double right = 0;
    double wrong = 0;
    double pairLength = 0;
    double linkedLength = 0;
};

std::vector<ODB_DRCTrace> SignalTraces()
{
    std::vector<ODB_DRCTrace> traces;
    for (const ODB_DRCNet& net : All<ODB_DRCNet>())
        if (net.GetAssNet().GetPowerSupplyNets().IsEmpty())
            for (const ODB_DRCTrace& trace : TracesOf(net))
                traces.push_back(trace);
    return traces;
}

void ModelSignalNets()
{
    for (const ODB_DRCAssNet& assNet : All<ODB_DRCAssNet>())
        if (CDRCTraceModeler modeler(nullptr);
            assNet.GetPowerSupplyNets().IsEmpty() && modeler.SetAssociatedNet(assNet))
            modeler.CreateTraceModel();
}

std::string Describe(const ODB_DRCArea& area)
{
    return area ? Format("%s on %s", area.GetNet().GetNamePtr(), area.GetLayer().GetNamePtr()) : "nothing";
}

void PrintMiss(const ODB_DRCTrace& trace, eSide side, const AreaProbe::Answer& truth)
{
    const SYS_Point at = MidpointOf(trace);
    std::printf("%s on %s at (%.4f, %.4f), %.4f long, %.3f from an edge: %s is %s, not %s\n",
                trace.GetPath().GetNet().GetNamePtr(), trace.GetLayer().GetNamePtr(), ToMeters(at.x) * 1000,
                ToMeters(at.y) * 1000, LengthOf(trace), truth.toAnyEdge, side == SIDE_TOP ? "top" : "bottom",
                Describe(truth.area).c_str(), Describe(trace.GetTopBottomReference(side).GetArea()).c_str());
}

void CheckSide(const ODB_DRCTrace& trace, eSide side, const AreaProbe& probe, Tally& tally)
{
    const AreaProbe::Answer truth = probe.Probe(MidpointOf(trace), trace.GetLayer(), side);
    const bool agrees = trace.GetTopBottomReference(side).GetArea() == truth.area;
    const bool counts = truth.area && truth.toOwnEdge >= kOwnEdgeMargin;
    const bool isBeyondDoubt = truth.toAnyEdge >= kAnyEdgeMargin;
    tally.midpoints += counts;
    tally.right += counts && agrees;
    tally.wrong += isBeyondDoubt && !agrees;
    if (listMisses && !agrees && (counts || isBeyondDoubt))
        PrintMiss(trace, side, truth);
}

Tally CheckModel()
{
    const AreaProbe probe;
    Tally tally;
    for (const ODB_DRCTrace& trace : SignalTraces())
    {
        ++tally.traces;
        CheckSide(trace, SIDE_TOP, probe, tally);
        CheckSide(trace, SIDE_BOTTOM, probe, tally);
        if (trace.GetPath().GetNet().GetDiffNetBranch() != BRANCH_NONE)
            tally.pairLength += LengthOf(trace);
        if (trace.GetDifferentialTrace())
            tally.linkedLength += LengthOf(trace);
    }
    return tally;
}

double Percent(double part, double whole)
{
    return whole > 0 ? 100 * part / whole : 100;
}

void ModelBoard(benchmark::State& state, const Board& board)
{
    const LoadedBoard loaded(board);
    state.counters["segments"] = static_cast<double>(SignalTraces().size());
    assertionCount = 0;
    for ([[maybe_unused]] auto _ : state)
        ModelSignalNets();

    const Tally tally = CheckModel();
    state.counters["assertions"] = assertionCount;
    state.counters["traces"] = tally.traces;
    state.counters["midpoints"] = tally.midpoints;
    state.counters["right%"] = Percent(tally.right, tally.midpoints);
    state.counters["wrong"] = tally.wrong;
    state.counters["linked%"] = Percent(tally.linkedLength, tally.pairLength);
}

// A net is modelled only once, so there is one iteration.
void RegisterBoard(const std::filesystem::path& path)
{
    benchmark::RegisterBenchmark(path.stem().stem().c_str(), ModelBoard, ReadBoardFile(path))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
try
{
    benchmark::Initialize(&argc, argv);
    SSM_SetAssertHandler([](const char* message, const char* file, int line) {
        std::fprintf(stderr, "assertion: %s (%s:%d)\n", message, file, line);
        ++assertionCount;
        return true;
    });
    for (const std::string argument : std::span(argv + 1, argv + argc))
        if (argument == "--list")
            listMisses = true;
        else
            RegisterBoard(argument);
    benchmark::RunSpecifiedBenchmarks();
}
catch (const FileError& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
}
