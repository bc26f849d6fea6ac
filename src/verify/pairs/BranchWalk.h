#pragma once

#include "verify/Marks.h"

#include <deque>
#include <vector>

// A trace and one of its ends.
struct FlaggedTrace
{
    ODB_DRCTrace trace;
    eEnd end = END_START;
};

// A place from which a walk goes on: a node or, without one, the end of a trace. With both, the trace is the one
// along which the node was reached.
struct BranchStep
{
    ODB_DRCNetGraphNode node;
    FlaggedTrace step;
};

using BranchSteps = std::vector<BranchStep>;

// One step for each node of the pin.
BranchSteps StepsAtPin(const ODB_DRCNetGraph& graph, const ODB_DRCPin& pin);

// Walks one branch of a differential pair breadth first: trace by trace, through vias and pins, and through those
// series components that stay on the branch. No port is taken twice, so it ends on a loop too.
class BranchWalk
{
public:
    BranchWalk(const ODB_DRCNetGraph& graph, eDiffBranch branch, VisitedPorts& visited)
        : graph(graph), branch(branch), visited(visited)
    {}

    void WalkFrom(const BranchSteps& start);

protected:
    ~BranchWalk() = default;

    // Both answer whether the walk passes through. The trace comes with the end at which it was reached.
    virtual bool MeetTrace(const FlaggedTrace& reached) = 0;
    virtual bool MeetPin(const ODB_DRCPin& pin) = 0;

private:
    void ExpandNode(const BranchStep& from);
    void FollowPath(const FlaggedTrace& from);
    void EnterTrace(const FlaggedTrace& reached);
    void CrossEdge(const ODB_DRCNetGraphEdge& edge);

    ODB_DRCNetGraph graph;
    eDiffBranch branch;
    VisitedPorts& visited;
    std::deque<BranchStep> frontier;
};
