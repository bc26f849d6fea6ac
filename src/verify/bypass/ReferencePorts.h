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

// An item whose current is at least the fraction `refCurrent` of `total` gets a power port at both ends of the
// trace, where its current is densest. Every other item of the trace is ignored.
void AssignPowerPorts(const ODB_DRCTrace& trace, const ReturnCurrents& currents, double total, double refCurrent);

// The power ports at one end of a trace, one for each reference item that is not ignored.
PlanePoints GetReferencePlanes(const ODB_DRCTrace& trace, eEnd end);

// The pin's position on each metal layer to which it is connected.
PlanePoints GetPinLayers(const ODB_DRCPin& pin);
