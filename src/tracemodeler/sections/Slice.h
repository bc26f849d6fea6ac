#pragma once

#include "tracemodeler/context/Context.h"

#include <cstdint>
#include <span>
#include <vector>

// A piece of a trace or of a strip in one slice of a group.
struct SliceConductor
{
    eTMLinkKind kind = LINK_SEGMENT;
    // The segment or the strip; none once the conductor is dropped.
    int index = kNoIndex;
    // The trace piece's segment, or the one beside which the strip was made.
    int segment = kNoIndex;
    int layer = 0;
    int width = 0;
    cTMSegment points;
    // Of the two points from the slice's axis, positive on the left.
    std::int64_t offset1 = 0;
    std::int64_t offset2 = 0;
};

// Merges the strips that adjoin on one layer, and drops the neighbours beyond the context's limits. Nothing is
// left of a slice without a trace.
void FinishSlice(const cTMContext& context, std::vector<SliceConductor>& conductors);

// Appends a cross section whose chain lists the conductors backwards.
void EmitSection(cTMContext& context, std::span<const SliceConductor> conductors);
