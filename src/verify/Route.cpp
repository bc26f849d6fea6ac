/*
 * Answers where a trace or a path begins and ends, and which node of the net graph lies there. The
 * look-ups for a path's end go from the path's graph edge to the port named for that end, and from
 * the port to its node.
 */
#include "verify/Route.h"

#include "host/Units.h"

#include <string_view>

double GetTraceLength(const ODB_DRCTrace& trace)
{
    return ToMeters(Distance(trace.GetEnd(END_START), trace.GetEnd(END_FINISH)));
}

ODB_DRCTrace GetNeighborTrace(const ODB_DRCTrace& trace, eEnd towards)
{
    ODB_DRCTrace neighbor = trace;
    if (towards == END_START)
        trace.GetPath().GetPrevTrace(neighbor);
    else
        trace.GetPath().GetNextTrace(neighbor);
    return neighbor;
}

ODB_DRCTrace GetEndTrace(const ODB_DRCPath& path, eEnd end)
{
    return end == END_START ? *TracesOf(path).begin() : path.GetLastTrace();
}

bool HasEdgeFlag(const ODB_DRCNetGraphEdge& edge, eEdgeFlag flag)
{
    return (edge.GetFlags() & flag) != 0;
}

eEnd GetPortEnd(const ODB_DRCNetGraphPort& port)
{
    // Any name but the start port's counts as the finish, so the port has to belong to a path
    // edge. The string_view compares text, not pointers.
    return std::string_view(port.GetNamePtr()) == kStartPortName ? END_START : END_FINISH;
}

ODB_DRCNetGraphPort GetPathEndPort(const ODB_DRCNetGraph& graph, const ODB_DRCPath& path, eEnd end)
{
    const std::string_view name = end == END_START ? kStartPortName : kFinishPortName;
    for (ODB_DRCNetGraphPort port : PortsOf(graph.GetEdge(path)))
        if (port.GetNamePtr() == name)
            return port;
    return {};
}

ODB_DRCNetGraphNode FindPathEndNode(const ODB_DRCNetGraph& graph, const ODB_DRCPath& path, eEnd end)
{
    return GetPathEndPort(graph, path, end).GetNode();
}

ODB_DRCNetGraphNode FindTraceEndNode(const ODB_DRCNetGraph& graph, const ODB_DRCTrace& trace, eEnd end)
{
    return GetNeighborTrace(trace, end) ? ODB_DRCNetGraphNode() : FindPathEndNode(graph, trace.GetPath(), end);
}
