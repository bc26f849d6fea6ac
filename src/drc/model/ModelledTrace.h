#pragma once

#include "host/RouteHandles.h"
#include "tracemodeler/graph/Edges.h"

// A DRC trace and the piece of the model that describes it.
struct ModelledTrace
{
    // From this trace to an offset of the piece's edge, positive on the trace's own left.
    int DistanceTo(int offset) const { return reversed ? piece->offset - offset : offset - piece->offset; }

    ODB_DRCTrace trace;
    const cSegmet* piece = nullptr;
    // The trace runs against the line from which the edge's offsets are measured.
    bool reversed = false;
};
