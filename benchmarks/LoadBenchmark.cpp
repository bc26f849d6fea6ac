/*
 * Registers a benchmark for each board file, which times reading, loading and making the supply
 * nets' blots. Afterwards the board is loaded once more, untimed, to count the signal nets and
 * check their graphs.
 */
#include "BoardMain.h"
#include "app/files/BoardFile.h"
#include "support/LoadedBoard.h"

#include <algorithm>
#include <unordered_set>

// load_benchmark NAME.board.json...
// Times the reading and loading of each board, with the blots of its supply nets. Also counts its fully routed signal
// nets, and those of them whose net graph is in pieces: there should be none.

namespace
{

// Searches from the net's first edge, through its ports to their nodes and on to the edges that
// meet there. The net is connected if this reaches all its pins, vias and paths.
bool IsConnected(const ODB_DRCNet& net)
{
    const ODB_DRCNetGraph graph = net.GetAssNet().GetGraph();
    std::vector<ODB_DRCNetGraphEdge> own;
    for (const ODB_DRCPin& pin : PinsOf(net))
        own.push_back(graph.GetEdge(pin));
    for (const ODB_DRCVia& via : ViasOf(net))
        own.push_back(graph.GetEdge(via));
    for (const ODB_DRCPath& path : PathsOf(net))
        own.push_back(graph.GetEdge(path));
    if (own.empty())
        return true;

    std::unordered_set<ODB_DRCNetGraphEdge> unreached(own.begin() + 1, own.end());
    std::vector reached = {own.front()};
    // Goes by index because the list grows during the loop, which could invalidate iterators.
    for (std::size_t i = 0; i < reached.size(); ++i)
        for (const ODB_DRCNetGraphPort& exit : PortsOf(reached[i]))
            for (const ODB_DRCNetGraphPort& entry : PortsOf(exit.GetNode()))
                if (unreached.erase(entry.GetEdge()) != 0)
                    reached.push_back(entry.GetEdge());
    return unreached.empty();
}

void CountConnectedNets(benchmark::State& state, const std::string& path)
{
    const LoadedBoard loaded(ReadBoardFile(path));
    std::vector<ODB_DRCNet> nets = All<ODB_DRCNet>().ToVector();
    std::erase_if(nets, [](const ODB_DRCNet& net) {
        return net.IsPowerSupply() || net.GetBoardDataInterface()->HasUnroutedSegments();
    });
    state.counters["signalNets"] = static_cast<double>(nets.size());
    // Of 200 nets with 198 connected, 2 are in pieces.
    state.counters["inPieces"] = static_cast<double>(std::ssize(nets) - std::ranges::count_if(nets, IsConnected));
}

void Load(benchmark::State& state, const std::string& path)
{
    for ([[maybe_unused]] auto iteration : state)
    {
        // Lives within the iteration, so taking the board down again is timed too.
        const LoadedBoard loaded(ReadBoardFile(path));
        for (const ODB_DRCNet& net : All<ODB_DRCNet>())
            if (net.IsPowerSupply())
                net.CreateBlots();
    }
    CountConnectedNets(state, path);
}

} // namespace

int main(int argc, char** argv)
{
    return RunBoardBenchmarks(argc, argv, [](const std::string& name, const std::filesystem::path& path) {
        benchmark::RegisterBenchmark(name.c_str(), Load, path.string())->Unit(benchmark::kMillisecond);
    });
}
