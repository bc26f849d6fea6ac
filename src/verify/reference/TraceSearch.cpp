/*
 * Finds which trace with a usable reference comes next after a trace end or a pin. The constructor
 * marks the traces close to pins and vias by a shortest-distance walk over the net graph, and
 * later searches pass over the marked ones. A search from a trace end stays in the trace's own
 * path while it can and goes out into the graph only when that path runs out; a search from a pin
 * starts in the graph. Each walk keeps its own set of visited ports, so loops in the route come to
 * an end.
 */
#include "verify/reference/TraceSearch.h"

#include "verify/Route.h"

#include <algorithm>
#include <deque>
#include <queue>

namespace
{

constexpr int kOnAntiPad = 0x100;

struct NodeDistance
{
    ODB_DRCNetGraphNode node;
    // In metres along the route.
    double distance = 0;
};

struct IsFarther
{
    // A priority queue puts its greatest element on top, so ordering by "farther" brings out the
    // nearest node.
    bool operator()(const NodeDistance& a, const NodeDistance& b) const { return a.distance > b.distance; }
};

bool HasUsableReference(const ODB_DRCTrace& trace)
{
    // True of an empty list as well, so a trace without references is as unusable as one whose
    // references are all ignored.
    return !std::ranges::all_of(ReferencesOf(trace), &ODB_DRCTraceRefItem::IsIgnored);
}

std::vector<ODB_DRCNetGraphPort> GetOtherPorts(const ODB_DRCNetGraphPort& port)
{
    // An edge with ports A, B and C that is entered through A leaves B and C.
    std::vector<ODB_DRCNetGraphPort> ports = PortsOf(port.GetEdge()).ToVector();
    std::erase(ports, port);
    return ports;
}

} // namespace

TraceSearch::TraceSearch(const ODB_DRCNet& net, const ODB_DRCNetGraph& netGraph, double antiPadSize)
    : netGraph(netGraph), onAntiPad(kOnAntiPad)
{
    MarkAntiPadTraces(net, antiPadSize);
}

std::vector<TraceStep> TraceSearch::FindNextReferencedTraces(const ODB_DRCTrace& start, eEnd direction) const
{
    ODB_DRCTrace neighbor = GetNeighborTrace(start, direction);
    while (IsOnAntiPad(neighbor))
        neighbor = GetNeighborTrace(neighbor, direction);
    // A neighbour reached towards the finish is met at its start, hence the opposite end.
    if (neighbor)
        return {{neighbor, Opposite(direction)}};
    return WalkFrom({GetPathEndPort(netGraph, start.GetPath(), direction)});
}

std::vector<TraceStep> TraceSearch::FindPinReferencedTraces(const ODB_DRCPin& pin) const
{
    return WalkFrom(PortsOf(netGraph.GetEdge(pin)).ToVector());
}

void TraceSearch::MarkAntiPadTraces(const ODB_DRCNet& net, double antiPadSize)
{
    VisitedPorts visited;
    // Nearest first: a node is passed at the shortest distance by which any pin or via reaches it, so the marks do
    // not depend on the order in which the board lists them.
    std::priority_queue<NodeDistance, std::vector<NodeDistance>, IsFarther> frontier;
    const auto startAt = [&](const ODB_DRCNetGraphEdge& pinOrVia) {
        for (const ODB_DRCNetGraphPort& port : PortsOf(pinOrVia))
            frontier.push({port.GetNode(), 0});
    };
    for (const ODB_DRCPin& pin : PinsOf(net))
        startAt(netGraph.GetEdge(pin));
    for (const ODB_DRCVia& via : ViasOf(net))
        startAt(netGraph.GetEdge(via));

    while (!frontier.empty())
    {
        const NodeDistance from = frontier.top();
        frontier.pop();
        for (const ODB_DRCNetGraphPort& port : PortsOf(from.node))
        {
            // Nodes come out nearest first, so a port's first visit is its shortest and later ones
            // can be dropped. Pins and vias need no crossing, as each is itself a start at
            // distance 0.
            if (!visited.Put(port) || !HasEdgeFlag(port.GetEdge(), EDGE_PATH))
                continue;
            const double distance = MarkPathFrom(port, from.distance, antiPadSize);
            // At exactly the size the last trace is marked, but no length is left for the traces
            // beyond.
            if (distance >= antiPadSize)
                continue;
            for (const ODB_DRCNetGraphPort& exit : GetOtherPorts(port))
                frontier.push({exit.GetNode(), distance});
        }
    }
}

// Traces are marked whole, when their far end is within reach. Returns the distance at which the marking stopped.
double TraceSearch::MarkPathFrom(const ODB_DRCNetGraphPort& port, double distance, double antiPadSize)
{
    // With a size of 1.0 and traces of 0.4, 0.5 and 0.3 from distance 0, the first two are marked
    // and 1.2 is returned, which ends the caller's walk here. Without the third, 0.9 is returned
    // and the walk goes on with 0.1 to spare.
    for (const ODB_DRCTrace& trace : TracesFrom(port.GetEdge().GetPath(), GetPortEnd(port)))
    {
        distance += GetTraceLength(trace);
        if (distance > antiPadSize)
            break;
        onAntiPad.Put(trace);
    }
    return distance;
}

// Breadth first, away from the edges of the given ports.
std::vector<TraceStep> TraceSearch::WalkFrom(const std::vector<ODB_DRCNetGraphPort>& origins) const
{
    VisitedPorts visited;
    std::deque<ODB_DRCNetGraphNode> frontier;
    const auto leaveThrough = [&](const std::vector<ODB_DRCNetGraphPort>& exits) {
        for (const ODB_DRCNetGraphPort& exit : exits)
        {
            // Keeps the walk from stepping back into the edge it has just left.
            visited.Put(exit);
            frontier.push_back(exit.GetNode());
        }
    };

    std::vector<TraceStep> found;
    // The front node stays queued until its ports are done; adding to the back of a deque leaves
    // references to its elements valid.
    for (leaveThrough(origins); !frontier.empty(); frontier.pop_front())
    {
        for (const ODB_DRCNetGraphPort& port : PortsOf(frontier.front()))
        {
            const ODB_DRCNetGraphEdge edge = port.GetEdge();
            if (!visited.Put(port) || !(HasEdgeFlag(edge, EDGE_PATH) || HasEdgeFlag(edge, EDGE_VIA)))
                continue;
            // A branch ends at its first usable trace; without one, the walk crosses the edge to
            // its other ports.
            if (const ODB_DRCTrace trace = FindReferencedTraceFrom(port))
                found.push_back({trace, GetPortEnd(port)});
            else
                leaveThrough(GetOtherPorts(port));
        }
    }
    return found;
}

// Invalid when the port's edge has no such trace, as that of a via has not.
ODB_DRCTrace TraceSearch::FindReferencedTraceFrom(const ODB_DRCNetGraphPort& port) const
{
    for (const ODB_DRCTrace& trace : TracesFrom(port.GetEdge().GetPath(), GetPortEnd(port)))
    {
        if (!IsOnAntiPad(trace) && HasUsableReference(trace))
            return trace;
    }
    return {};
}
