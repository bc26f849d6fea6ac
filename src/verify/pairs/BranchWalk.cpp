/*
 * Walks a net graph breadth first from a queue of places still to go on from. A queued node is
 * expanded through its ports, and a queued trace end is followed to the neighbouring trace or to
 * the node where its path ends. The derived class decides in MeetTrace and MeetPin whether the
 * walk passes on or stops there.
 */
#include "verify/pairs/BranchWalk.h"

#include "verify/Route.h"

BranchSteps StepsAtPin(const ODB_DRCNetGraph& graph, const ODB_DRCPin& pin)
{
    BranchSteps steps;
    for (ODB_DRCNetGraphPort port : PortsOf(graph.GetEdge(pin)))
        steps.push_back({port.GetNode()});
    return steps;
}

void BranchWalk::WalkFrom(const BranchSteps& start)
{
    // The entry is popped after the body, since `from` refers into the queue. Appending to a deque
    // leaves such references valid.
    for (frontier.assign(start.begin(), start.end()); !frontier.empty(); frontier.pop_front())
    {
        const BranchStep& from = frontier.front();
        if (from.node)
            ExpandNode(from);
        else if (from.step.trace)
            FollowPath(from.step);
    }
}

void BranchWalk::ExpandNode(const BranchStep& from)
{
    for (ODB_DRCNetGraphPort port : PortsOf(from.node))
    {
        if (!visited.Put(port))
            continue;
        const ODB_DRCNetGraphEdge edge = port.GetEdge();
        if (!HasEdgeFlag(edge, EDGE_PATH))
            CrossEdge(edge);
        else if (const ODB_DRCTrace trace = GetEndTrace(edge.GetPath(), GetPortEnd(port)); trace != from.step.trace)
            EnterTrace({trace, GetPortEnd(port)});
    }
}

void BranchWalk::FollowPath(const FlaggedTrace& from)
{
    if (const ODB_DRCTrace neighbor = GetNeighborTrace(from.trace, from.end))
        EnterTrace({neighbor, Opposite(from.end)});
    else if (const ODB_DRCNetGraphNode node = FindPathEndNode(graph, from.trace.GetPath(), from.end))
        frontier.push_back({node, from});
}

void BranchWalk::EnterTrace(const FlaggedTrace& reached)
{
    if (reached.trace && MeetTrace(reached))
        frontier.push_back({{}, {reached.trace, Opposite(reached.end)}});
}

void BranchWalk::CrossEdge(const ODB_DRCNetGraphEdge& edge)
{
    if (HasEdgeFlag(edge, EDGE_PIN) && !MeetPin(edge.GetPin()))
        return;
    for (ODB_DRCNetGraphPort port : PortsOf(edge))
    {
        // A series component is crossed port by port: a port whose net has another branch is left
        // out, the others go on.
        const bool leavesBranch = HasEdgeFlag(edge, EDGE_SERIES) && port.GetPin().GetNet().GetDiffNetBranch() != branch;
        if (!leavesBranch && !visited.Has(port))
            frontier.push_back({port.GetNode()});
    }
}
