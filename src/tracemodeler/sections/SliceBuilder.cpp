/*
 * Cuts a group's axis at its events and hands the conductors found between two neighbouring
 * positions to FinishSlice and then EmitSection. BuildSlices first notes the start and end event
 * of each member, then takes the events run by run; UpdateActive keeps the list of members that
 * reach into the next slice, and BuildSlice turns them into conductors. Positions are compared for
 * exact equality, so events meant to coincide must carry the same value.
 */
#include "tracemodeler/sections/SliceBuilder.h"

#include <algorithm>

namespace
{

// Of the leading events that share one position.
std::size_t LastOfEqualRun(std::span<const AxisEvent> events)
{
    // Positions 0, 0, 5 give 1. The span must not be empty, since its front is read.
    std::size_t last = 0;
    while (last + 1 < events.size() && events[last + 1].position == events.front().position)
        ++last;
    return last;
}

std::int64_t OffsetFrom(const cTMSegment& slice, SYS_Point point)
{
    return std::llround(DistanceToLine(point, slice.start, slice.end));
}

} // namespace

void SliceBuilder::BuildSlices(std::span<const AxisEvent> events)
{
    // The extents point into the caller's events, which must outlive this call. Each member needs
    // both a start and an end event, because UpdateActive and PieceOf dereference the two pointers
    // unchecked.
    extents.assign(members.size(), {});
    for (const AxisEvent& event : events)
        (event.type == EVENT_START ? extents[event.member].start : extents[event.member].end) = &event;
    active.reserve(members.size());
    conductors.reserve(members.size());

    while (!events.empty())
    {
        // Positions 0, 0, 4, 9 make the slices 0 to 4 and 4 to 9; the last run only closes
        // members.
        const std::span<const AxisEvent> run = events.first(LastOfEqualRun(events) + 1);
        events = events.subspan(run.size());
        UpdateActive(run);
        if (!events.empty())
            BuildSlice({run.front().position, events.front().position});
    }
}

void SliceBuilder::UpdateActive(std::span<const AxisEvent> run)
{
    for (const AxisEvent& event : run)
    {
        // Inserting in place keeps the list ascending whatever the order of events within a run,
        // so conductors are made in member order.
        if (event.type == EVENT_START)
            active.insert(std::upper_bound(active.begin(), active.end(), event.member), event.member);
    }
    // This also takes out a member so short that its start and its end have been given one position.
    std::erase_if(active, [&](int member) { return extents[member].end->position <= run.front().position; });
}

void SliceBuilder::BuildSlice(cTMRange positions)
{
    const cTMSegment slice{axis.Line().PointAt(positions.start), axis.Line().PointAt(positions.end)};
    conductors.clear();
    for (const int index : active)
    {
        const GroupMember& member = members[index];
        const cTMSegment piece = PieceOf(index, positions, slice);
        if (IsDegenerateSegment(piece))
            continue;
        conductors.push_back(member.kind == LINK_SEGMENT ? MakeTraceConductor(member.segment, piece, slice)
                                                         : MakeAreaConductor(member, piece, slice));
    }
    FinishSlice(context, conductors);
    EmitSection(context, conductors);
}

// The stretch of the member's segment that lies in the slice.
cTMSegment SliceBuilder::PieceOf(int member, cTMRange positions, const cTMSegment& slice) const
{
    const cTMLine line = context.segments[members[member].segment].points.Line();
    const auto pointAt = [&](const AxisEvent& event, double position, SYS_Point onAxis) {
        // A member that starts or ends on the slice's boundary supplies its own parameter;
        // elsewhere the boundary's point on the axis is carried over to the member's line. For a
        // member from 2 to 9 in the slice 2 to 5, the start comes from the event and the end from
        // the axis.
        return line.PointAt(event.position == position ? event.segmentParam : line.ParamOf(onAxis));
    };
    return {pointAt(*extents[member].start, positions.start, slice.start),
            pointAt(*extents[member].end, positions.end, slice.end)};
}

SliceConductor SliceBuilder::MakeTraceConductor(int segment, const cTMSegment& piece, const cTMSegment& slice) const
{
    const cTMSegmentData& data = context.segments[segment];
    return {LINK_SEGMENT,
            segment,
            segment,
            data.layer,
            data.width,
            piece,
            OffsetFrom(slice, piece.start),
            OffsetFrom(slice, piece.end)};
}

// The strip is laid parallel to the slice, at the mean distance that its ends have from it.
SliceConductor SliceBuilder::MakeAreaConductor(const GroupMember& member, const cTMSegment& piece,
                                               const cTMSegment& slice) const
{
    const cTMStripData& strip = context.strips[member.strip];
    const cTMSegment& segment = context.segments[member.segment].points;
    // Left is taken from the whole segment's direction, as the piece follows the axis and may run
    // against its segment.
    const cTMSegment centreLine = piece.ShiftedLeft(segment.Direction(), strip.offset);
    const double offset = (DistanceToLine(centreLine.start, slice.start, slice.end) +
                           DistanceToLine(centreLine.end, slice.start, slice.end)) /
                          2;
    // Ends at 10 and 12 from the slice put the strip at 11 over the slice's full length. Only the
    // stored offsets are rounded, not the points.
    const cTMSegment points = slice.ShiftedLeft(slice.Direction(), offset);
    const std::int64_t rounded = std::llround(offset);
    return {LINK_STRIP, member.strip, member.segment, strip.layer, strip.width, points, rounded, rounded};
}
