#pragma once

#include "tracemodeler/graph/Edges.h"

class cTMContext;
struct cTMSegment;

// These lay the pieces of one trace edge out across the line of its first trace piece, which it must have.

// Traces on one layer that come closer than a mil are pushed apart.
void SetRecordOffsets(cTMTraceEdge& edge);

// A merged strip carries the area that lies under a trace.
void MergeOverlappingStrips(cTMTraceEdge& edge);

// Cuts the traces and their clearances out of the strips on their layers, and lays the rest along the first trace.
void CutStripsBySegments(cTMTraceEdge& edge, const ODB_DRCHighSpeed& provider);

// Drops the strips that an unbroken plane hides from the traces, and that plane's own. A plane layer without a
// strip is assumed to be a total plane along the reference line.
void AddPlaneReferences(cTMTraceEdge& edge, const cTMContext& context, const cTMSegment& reference);

// The lowest and the highest layer number of the trace pieces.
std::pair<int, int> GetTraceLayers(const cTMTraceEdge& edge);
