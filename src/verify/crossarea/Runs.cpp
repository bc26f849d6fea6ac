/*
 * Cuts a net's route into runs that keep one reference area, and joins runs across short islands
 * of copper. The traces around pins and vias are marked first, by a nearest-first walk over the
 * net graph; collecting reads those marks, so it has to come after. It then grows a run from each
 * trace that is still free. Merging works by index on the finished vector: it flags the runs it
 * joins as consumed, appends the joined one, and drops the flagged ones at the end. Throughout, a
 * place on the route is a step, and two runs meet where their end steps join.
 */
#include "verify/crossarea/Runs.h"

#include "verify/Route.h"

#include <deque>
#include <queue>
#include <span>
#include <unordered_map>

namespace
{

CrossAreaStep SettleStepNode(const ODB_DRCNetGraph& graph, const ODB_DRCTrace& trace, eEnd direction)
{
    // The node decides how a walk goes on from here: across the node's ports if there is one,
    // otherwise to the neighbouring trace of the same path.
    return {FindTraceEndNode(graph, trace, direction), trace, direction};
}

// The step on the first trace of the port's path, facing away from the port.
CrossAreaStep EnterPath(const ODB_DRCNetGraphPort& port)
{
    const eEnd entry = GetPortEnd(port);
    // The node stays empty because callers take only the trace and the direction, and settle the
    // node at the far end once they have walked the trace.
    return {{}, GetEndTrace(port.GetEdge().GetPath(), entry), Opposite(entry)};
}

// A shortest-path search with many sources: all pins and vias are queued at distance 0 before
// Spread is called once. Distance is measured along the route, not as the crow flies.
class AntiPadWalk
{
public:
    AntiPadWalk(const ODB_DRCNetGraph& graph, double reach, TraceMarks& marks)
        : graph(graph), reach(reach), marks(marks)
    {}

    void StartAt(const ODB_DRCNetGraphEdge& pinOrVia)
    {
        for (ODB_DRCNetGraphPort port : PortsOf(pinOrVia))
            frontier.push({{port.GetNode()}, 0});
    }

    void Spread()
    {
        while (!frontier.empty())
        {
            // A copy, as pop destroys the element that top refers to, and the expansion pushes new
            // ones.
            const AntiPadStep from = frontier.top();
            frontier.pop();
            ExpandAntiPadStep(from);
        }
    }

private:
    struct AntiPadStep
    {
        CrossAreaStep step;
        double distance = 0;
    };

    struct IsFarther
    {
        // A priority queue keeps its greatest element on top, so the comparison is turned round to
        // bring up the shortest distance.
        bool operator()(const AntiPadStep& a, const AntiPadStep& b) const { return a.distance > b.distance; }
    };

    void ExpandAntiPadStep(const AntiPadStep& from)
    {
        const auto& [step, distance] = from;
        if (!step.node)
            WalkAntiPadTrace(GetNeighborTrace(step.trace, step.direction), step.direction, distance);
        for (ODB_DRCNetGraphPort port : PortsOf(step.node))
            if (const CrossAreaStep next = EnterPath(port); !marks.Has(next.trace))
                WalkAntiPadTrace(next.trace, next.direction, distance);
    }

    // Traces are marked whole, when their far end is within reach.
    void WalkAntiPadTrace(const ODB_DRCTrace& trace, eEnd direction, double distance)
    {
        distance += GetTraceLength(trace);
        // With a reach of 10 and 6 already walked, a trace of length 5 comes to 11 and stays
        // unmarked, while one of length 4 comes to 10 and is marked.
        if (!trace || distance > reach)
            return;
        marks.Put(trace);
        // At exactly the reach there is no length left for a further trace, so nothing is queued.
        if (distance < reach)
            frontier.push({SettleStepNode(graph, trace, direction), distance});
    }

    ODB_DRCNetGraph graph;
    double reach;
    // Not owned: the caller's marks, which must outlive the walk and hold its result.
    TraceMarks& marks;
    // Nearest first: a trace is walked on from the shortest distance by which any pin or via reaches it, so the marks
    // do not depend on the order in which the board lists them.
    std::priority_queue<AntiPadStep, std::vector<AntiPadStep>, IsFarther> frontier;
};

// The step beyond that end of the run; without a trace at a dead end or a branch point.
CrossAreaStep NextStep(const AreaCrossingCandidate& run, eEnd end)
{
    const CrossAreaStep& step = run.Step(end);
    if (!step.node)
        return {{}, GetNeighborTrace(step.trace, step.direction), step.direction};
    if (end == END_START && step.trace.GetLayer() != run.layer)
        return {};

    CrossAreaStep next;
    for (ODB_DRCNetGraphPort port : PortsOf(step.node))
    {
        const ODB_DRCPath path = port.GetEdge().GetPath();
        // Edges without a path are no way on, nor is the path the run came by. If the run comes by
        // P and only Q remains, Q is entered; if R remains too, the answer is an empty step.
        if (!path || path == step.trace.GetPath())
            continue;
        if (next.trace)
            return {};
        next = EnterPath(port);
    }
    return next;
}

// One collector must serve the whole net, since its `inRun` marks are what keeps a trace out of a
// second run.
class RunCollector
{
public:
    RunCollector(const ODB_DRCNetGraph& graph, eSide side, const TraceMarks& nearAntiPad)
        : graph(graph), side(side), nearAntiPad(nearAntiPad)
    {}

    // A null trace is not free, and that is how the empty step from NextStep stops the growth.
    bool IsFree(const ODB_DRCTrace& trace) const { return trace && !nearAntiPad.Has(trace) && !inRun.Has(trace); }

    AreaCrossingCandidate GrowRunFrom(const ODB_DRCTrace& trace)
    {
        // Marked before the run grows, so that a closed loop stops when it comes back to this
        // trace.
        inRun.Put(trace);
        // Layer, area and reference index are those of the first trace; growing changes only the
        // ends and the length.
        AreaCrossingCandidate run{.from = SettleStepNode(graph, trace, END_START),
                                  .to = SettleStepNode(graph, trace, END_FINISH),
                                  .layer = trace.GetLayer(),
                                  .area = AreaAt(trace),
                                  .referenceIndex = trace.GetReferenceLayerStackupIndex(side),
                                  .length = GetTraceLength(trace)};
        // The ends take turns, one trace each. An end that has failed once is not tried again, and
        // the loop stops when both have failed.
        for (bool fromGrows = true, toGrows = true; fromGrows || toGrows;)
        {
            fromGrows = fromGrows && Extend(run, END_START);
            toGrows = toGrows && Extend(run, END_FINISH);
        }
        return run;
    }

private:
    ODB_DRCArea AreaAt(const ODB_DRCTrace& trace) const { return trace.GetTopBottomReference(side).GetArea(); }

    bool Extend(AreaCrossingCandidate& run, eEnd end)
    {
        const CrossAreaStep next = NextStep(run, end);
        if (!IsFree(next.trace) || AreaAt(next.trace) != run.area)
            return false;
        inRun.Put(next.trace);
        run.length += GetTraceLength(next.trace);
        run.Step(end) = SettleStepNode(graph, next.trace, next.direction);
        return true;
    }

    ODB_DRCNetGraph graph;
    eSide side;
    const TraceMarks& nearAntiPad;
    TraceMarks inRun{kInRun};
};

// The ends of runs by what a step must have to meet one: its node, or without one, the trace it stands on.
class RunEnds
{
public:
    explicit RunEnds(const Runs& runs)
    {
        for (std::size_t run = 0; run < runs.size(); ++run)
            Add(runs, run);
    }

    // Entries are not taken out again. Consumed runs stay listed and are passed over by
    // FindOnlyNeighbor.
    void Add(const Runs& runs, std::size_t run)
    {
        for (const eEnd end : kBothEnds)
        {
            const CrossAreaStep& step = runs[run].Step(end);
            if (step.node)
                byNode[step.node].push_back(run);
            else
                byTrace[GetNeighborTrace(step.trace, step.direction)].push_back(run);
        }
    }

    // The runs that may meet the step, some more than once.
    std::span<const std::size_t> MayMeet(const CrossAreaStep& step) const
    {
        // The span points into the map's own vector, so it must not be used after the next Add.
        if (step.node)
            return Find(byNode, step.node);
        return Find(byTrace, step.trace);
    }

private:
    template <class Map, class Key>
    static std::span<const std::size_t> Find(const Map& map, const Key& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? std::span<const std::size_t>() : std::span(found->second);
    }

    std::unordered_map<ODB_DRCNetGraphNode, std::vector<std::size_t>> byNode;
    std::unordered_map<ODB_DRCTrace, std::vector<std::size_t>> byTrace;
};

// The one other run that meets that end of the run; none when there are more.
std::optional<RunLink> FindOnlyNeighbor(const Runs& runs, const RunEnds& ends, RunLink place)
{
    const CrossAreaStep& step = runs[place.run].Step(place.end);
    std::optional<RunLink> neighbor;
    for (const std::size_t other : ends.MayMeet(step))
    {
        // A run with both ends at this node is listed twice but counts as one neighbour.
        if (other == place.run || runs[other].consumed || (neighbor && neighbor->run == other))
            continue;
        const std::optional<eEnd> end = FindJoinedEnd(runs[other], step);
        if (end && neighbor)
            return std::nullopt;
        if (end)
            neighbor = {other, *end};
    }
    return neighbor;
}

bool CanAbsorb(const AreaCrossingCandidate& before, const AreaCrossingCandidate& island,
               const AreaCrossingCandidate& after, eSide side)
{
    if (before.referenceIndex != after.referenceIndex)
        return false;
    // Two neighbours without an area may always join here. Otherwise the island must not lie on a
    // farther plane: on the top side, with neighbours on index 3, an island on 4 is absorbed and
    // one on 2 stays a run of its own.
    return !before.area ||
           (before.area == after.area && !IsFartherPlane(island.referenceIndex, before.referenceIndex, side));
}

void MergeIsland(Runs& runs, RunEnds& ends, std::size_t island, eSide side)
{
    const std::optional<RunLink> before = FindOnlyNeighbor(runs, ends, {island, END_START});
    const std::optional<RunLink> after = FindOnlyNeighbor(runs, ends, {island, END_FINISH});
    if (!before || !after || !CanAbsorb(runs[before->run], runs[island], runs[after->run], side))
        return;

    // A copy, taken before the flags are set, so the merged run is not consumed itself. It keeps
    // the area, layer and reference of the run before the island.
    AreaCrossingCandidate merged = runs[before->run];
    // The outer ends remain: if the run before touches the island with its finish, the merged run
    // begins at that run's start.
    merged.from = runs[before->run].Step(Opposite(before->end));
    merged.to = runs[after->run].Step(Opposite(after->end));
    merged.length = runs[after->run].length + runs[before->run].length + runs[island].length;
    runs[before->run].consumed = runs[island].consumed = runs[after->run].consumed = true;
    runs.push_back(merged);
    // Lets later islands find the merged run as their neighbour, in place of the three it
    // replaces.
    ends.Add(runs, runs.size() - 1);
}

} // namespace

SYS_Point GetStepPosition(const CrossAreaStep& step, ePinsAndVias pinsAndVias)
{
    // The first port that yields a position decides. When pins and vias are skipped, that is the
    // end of a path's trace at this node.
    for (ODB_DRCNetGraphPort port : PortsOf(step.node))
    {
        const ODB_DRCNetGraphEdge edge = port.GetEdge();
        if (HasEdgeFlag(edge, EDGE_PIN) && pinsAndVias == WITH_PINS_AND_VIAS)
            return edge.GetPin().GetPosition();
        if (HasEdgeFlag(edge, EDGE_VIA) && pinsAndVias == WITH_PINS_AND_VIAS)
            return edge.GetVia().GetPosition();
        if (HasEdgeFlag(edge, EDGE_PATH))
            return GetEndTrace(edge.GetPath(), GetPortEnd(port)).GetEnd(GetPortEnd(port));
    }
    return step.trace.GetEnd(step.direction);
}

bool AreStepsJoined(const CrossAreaStep& a, const CrossAreaStep& b)
{
    // At a node the directions do not matter. A step with a node never joins one without.
    if (a.node || b.node)
        return a.node == b.node;
    // Within a path the steps must face each other: one on T1 towards its finish joins one on T2
    // towards its start if T2 follows T1.
    return a.direction != b.direction && GetNeighborTrace(a.trace, a.direction) == b.trace;
}

std::optional<eEnd> FindJoinedEnd(const AreaCrossingCandidate& run, const CrossAreaStep& step)
{
    for (const eEnd end : kBothEnds)
        if (AreStepsJoined(run.Step(end), step))
            return end;
    return std::nullopt;
}

bool IsFartherPlane(int referenceIndex, int otherIndex, eSide side)
{
    // Indexes grow from top to bottom, so above a trace the smaller one is farther: 2 is farther
    // than 4. Equal indexes are not farther.
    return side == SIDE_TOP ? referenceIndex < otherIndex : referenceIndex > otherIndex;
}

void MarkAntiPadTraces(const ODB_DRCNet& net, const ODB_DRCNetGraph& graph, double reach, TraceMarks& nearAntiPad)
{
    AntiPadWalk walk(graph, reach, nearAntiPad);
    for (ODB_DRCPin pin : PinsOf(net))
        walk.StartAt(graph.GetEdge(pin));
    for (ODB_DRCVia via : ViasOf(net))
        walk.StartAt(graph.GetEdge(via));
    walk.Spread();
}

Runs CollectRuns(const ODB_DRCNet& net, const ODB_DRCNetGraph& graph, eSide side, const TraceMarks& nearAntiPad)
{
    Runs runs;
    RunCollector collector(graph, side, nearAntiPad);
    for (ODB_DRCTrace trace : TracesOf(net))
        if (collector.IsFree(trace))
            runs.push_back(collector.GrowRunFrom(trace));
    return runs;
}

void MergeIslands(Runs& runs, double referenceLength, eSide side)
{
    // Merged runs are appended and get their turn too.
    std::optional<RunEnds> ends;
    // An index rather than an iterator, since appending may move the elements. The loop ends
    // because each merge leaves fewer unconsumed runs.
    for (std::size_t index = 0; index < runs.size(); ++index)
        if (!runs[index].consumed && runs[index].area && runs[index].length <= referenceLength)
        {
            if (!ends)
                ends.emplace(runs);
            MergeIsland(runs, *ends, index, side);
        }
    // Only now, because erasing shifts the indexes that the loop and `ends` rely on.
    RemoveConsumed(runs);
}

void RemoveConsumed(Runs& runs)
{
    std::erase_if(runs, [](const AreaCrossingCandidate& run) { return run.consumed; });
}
