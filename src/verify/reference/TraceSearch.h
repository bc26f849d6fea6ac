#pragma once

#include "verify/Marks.h"

#include <vector>

// A trace that a search has found, with its end that faces where the search began.
struct TraceStep
{
    ODB_DRCTrace trace;
    eEnd end = END_START;
};

// Finds the traces of a net that lie nearest along its route to a place and have a reference. It crosses vias and
// junctions but no pins, and passes over the traces on the anti-pads of the net's pins and vias.
class TraceSearch
{
public:
    // The size is in metres along the route. The marks of the anti-pads last as long as the search does.
    TraceSearch(const ODB_DRCNet& net, const ODB_DRCNetGraph& netGraph, double antiPadSize);

    bool IsOnAntiPad(const ODB_DRCTrace& trace) const { return onAntiPad.Has(trace); }

    // One for each branch beyond that end. A neighbour in the trace's own path counts even without a reference.
    std::vector<TraceStep> FindNextReferencedTraces(const ODB_DRCTrace& start, eEnd direction) const;
    std::vector<TraceStep> FindPinReferencedTraces(const ODB_DRCPin& pin) const;

private:
    void MarkAntiPadTraces(const ODB_DRCNet& net, double antiPadSize);
    double MarkPathFrom(const ODB_DRCNetGraphPort& port, double distance, double antiPadSize);
    std::vector<TraceStep> WalkFrom(const std::vector<ODB_DRCNetGraphPort>& origins) const;
    ODB_DRCTrace FindReferencedTraceFrom(const ODB_DRCNetGraphPort& port) const;

    ODB_DRCNetGraph netGraph;
    TraceMarks onAntiPad;
};
