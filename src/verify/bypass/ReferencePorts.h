#pragma once

#include "drc/model/FieldSolverAdapter.h"
#include "host/RouteHandles.h"

#include <vector>

// A point on the copper of one net on one layer, through which return current passes.
struct LayerNetEntry
{
    ODB_DRCLayer layer;
    ODB_DRCNet net;
    SYS_Point point;
};

using PlanePoints = std::vector<LayerNetEntry>;

// Leaves each reference item of the trace neither ignored nor with a power port.
void ResetReferences(const ODB_DRCTrace& trace);

// The fraction of a trace's return current `total` that one of its pieces carries. A single trace's share is taken
// by the reciprocal of the total and a pair's by division; the two round apart, and at the threshold the last bit
// decides.
using CurrentShare = double (*)(double current, double total);
double ShareByReciprocal(double current, double total);
double ShareByDivision(double current, double total);

// An item whose share of `total` is at least `refCurrent` gets a power port at both ends of the trace, where its
// current is densest. Every other item of the trace is ignored, and so is every item when the total is 0.
void AssignPowerPorts(const ODB_DRCTrace& trace, const ReturnCurrents& currents, double total, CurrentShare share,
                      double refCurrent);

// The power ports at one end of a trace, one for each reference item that is not ignored. An item without one is a
// broken invariant and is left out, whatever the assertion handler answers; the report names the place that asked.
// The place comes from the builtins beneath std::source_location, which the clang that scripts/tidy runs lacks.
PlanePoints GetReferencePlanes(const ODB_DRCTrace& trace, eEnd end, const char* callerFile = __builtin_FILE(),
                               int callerLine = __builtin_LINE());

// The pin's position on each metal layer to which it is connected.
PlanePoints GetPinLayers(const ODB_DRCPin& pin);
