#pragma once

#include "drc/model/ModelledTrace.h"

#include <array>
#include <unordered_set>
#include <vector>

// Writes the strips of one trace edge into the board database, as reference items of its traces.
class TraceReferences
{
public:
    using Pair = std::array<ModelledTrace, 2>;
    // By eSide, the strips that stand for the areas right over and under a trace; null where there is none.
    using MainStrips = std::array<const cSegmet*, 2>;

    TraceReferences(const cTMTraceEdge& edge, int minPathWidth);

    // The strips that do not cover the trace lie beside it. Of those over it, and of those under it, the first on
    // the nearest layer is its reference, and the others add what sticks out beyond that one.
    void StoreReferences(const ModelledTrace& trace) const;
    // Both traces get the same strips but for those far to one side, and each marks the ones over and under itself.
    void StoreDiffReferences(const Pair& pair) const;

private:
    using Strips = std::vector<const cSegmet*>;

    MainStrips FindMainStrips(const ModelledTrace& trace) const;
    void AddPlaneReferences(const ModelledTrace& trace, eSide side, const Strips& covering) const;
    void AddDiffPlaneReferences(const Pair& pair, eSide side, const std::array<MainStrips, 2>& mains) const;

    Strips strips;
    int minPathWidth;
};

// A trace too short for the model to describe takes the references of a trace that it joins on its layer: it
// would otherwise look like a break in the plane.
void InheritReferences(const ODB_DRCAssNet& assNet, std::unordered_set<ODB_DRCTrace> unmodelled);
