#pragma once

#include "host/Ranges.h"

// Moving along a net's traces and through its net graph.

constexpr eEnd kBothEnds[] = {END_START, END_FINISH};

constexpr eEnd Opposite(eEnd end)
{
    return end == END_START ? END_FINISH : END_START;
}

// In metres.
double GetTraceLength(const ODB_DRCTrace& trace);

// The trace's neighbour in its path; invalid where the path ends.
ODB_DRCTrace GetNeighborTrace(const ODB_DRCTrace& trace, eEnd towards);

ODB_DRCTrace GetEndTrace(const ODB_DRCPath& path, eEnd end);

// The path's traces, from one of its ends to the other.
inline auto TracesFrom(const ODB_DRCPath& path, eEnd end)
{
    return Walk(path, end == END_START ? &ODB_DRCPath::GetNextTrace : &ODB_DRCPath::GetPrevTrace);
}

bool HasEdgeFlag(const ODB_DRCNetGraphEdge& edge, eEdgeFlag flag);

// The end of its path at which a port of a path edge lies.
eEnd GetPortEnd(const ODB_DRCNetGraphPort& port);

ODB_DRCNetGraphPort GetPathEndPort(const ODB_DRCNetGraph& graph, const ODB_DRCPath& path, eEnd end);
ODB_DRCNetGraphNode FindPathEndNode(const ODB_DRCNetGraph& graph, const ODB_DRCPath& path, eEnd end);

// The node that the trace touches at that end; invalid in the middle of a path.
ODB_DRCNetGraphNode FindTraceEndNode(const ODB_DRCNetGraph& graph, const ODB_DRCTrace& trace, eEnd end);
