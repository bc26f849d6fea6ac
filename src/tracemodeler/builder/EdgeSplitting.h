#pragma once

#include <vector>

class cTMContext;
class cTMTraceEdge;

// Both may replace an edge of the context's graph by several.

// Parts the conductors that a bare plane lies between. Answers with the new edges, or else the edge itself.
std::vector<cTMTraceEdge*> SplitEdgeAtPlanes(const cTMContext& context, cTMTraceEdge& edge);

// Parts an edge that has too many conductors into groups that lie side by side, and drops those without a trace.
// A trace keeps its pair partner and the strips over and under it, even if that takes its group over the limit.
void LimitConductors(const cTMContext& context, cTMTraceEdge& edge);
