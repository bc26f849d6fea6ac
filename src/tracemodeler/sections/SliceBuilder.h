#pragma once

#include "tracemodeler/sections/AxisEvents.h"
#include "tracemodeler/sections/Slice.h"

#include <span>
#include <vector>

// Walks along a group's axis, and makes a cross section of what runs between each two events.
class SliceBuilder
{
public:
    SliceBuilder(cTMContext& context, const cTMSegment& axis, std::span<const GroupMember> members)
        : context(context), axis(axis), members(members)
    {}

    // The events are in the order of their positions.
    void BuildSlices(std::span<const AxisEvent> events);

private:
    struct Extent
    {
        const AxisEvent* start = nullptr;
        const AxisEvent* end = nullptr;
    };

    void UpdateActive(std::span<const AxisEvent> run);
    void BuildSlice(cTMRange positions);
    cTMSegment PieceOf(int member, cTMRange positions, const cTMSegment& slice) const;
    SliceConductor MakeTraceConductor(int segment, const cTMSegment& piece, const cTMSegment& slice) const;
    SliceConductor MakeAreaConductor(const GroupMember& member, const cTMSegment& piece, const cTMSegment& slice) const;

    cTMContext& context;
    cTMSegment axis;
    std::span<const GroupMember> members;
    // For each member.
    std::vector<Extent> extents;
    // The members that run through the slice in hand, ascending.
    std::vector<int> active;
    std::vector<SliceConductor> conductors;
};
