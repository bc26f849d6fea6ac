/*
 * Builds boxes and rectangles around points and segments, and cuts a segment to the band along an
 * axis. The rectangle comes from shifting the segment to both sides, and its box from the corners
 * of that rectangle.
 */
#include "tracemodeler/geometry/Bands.h"

DB_Box BoxAround(std::span<const SYS_Point> points)
{
    if (points.empty())
        return {};
    // Starting from the first point keeps the origin out of the box unless a point lies there.
    DB_Box box{points.front(), points.front()};
    for (const SYS_Point point : points)
        box = BoxAround(box, {point, point});
    return box;
}

std::optional<cTMCorners> SegmentRectangle(const cTMSegment& segment, int distance)
{
    // ShiftedLeft divides by the length, so a single point must be turned away first.
    if (IsDegenerateSegment(segment))
        return std::nullopt;
    // With the ends in order, both directions of a segment give the same corners. For (0, 0) to
    // (10, 0) and distance 2 they are (0, 2), (0, -2), (10, -2), (10, 2).
    const cTMSegment ordered = segment.Ordered();
    const cTMSegment left = ordered.ShiftedLeft(ordered.Direction(), distance);
    const cTMSegment right = ordered.ShiftedLeft(ordered.Direction(), -distance);
    return cTMCorners{left.start, right.start, right.end, left.end};
}

DB_Box SegmentBox(const cTMSegment& segment, int distance)
{
    const std::optional<cTMCorners> rectangle = SegmentRectangle(segment, distance);
    return rectangle ? BoxAround(*rectangle) : DB_Box{};
}

std::optional<cTMSegment> ClipSegmentToBand(const cTMSegment& axis, int distance, const cTMSegment& segment)
{
    const double startOffset = DistanceToLine(segment.start, axis.start, axis.end);
    const double endOffset = DistanceToLine(segment.end, axis.start, axis.end);
    if (std::abs(startOffset) <= distance && std::abs(endOffset) <= distance)
        return segment;
    if (std::max(startOffset, endOffset) <= -distance || std::min(startOffset, endOffset) >= distance)
        return std::nullopt;

    // Moves an end that lies outside back to the edge of the band. With distance 5 and offsets 0
    // and 20, the end moves 15 / 20 of the way to the start. The offsets cannot be equal when this
    // divides, as both ends outside on one side have returned already.
    const auto pullIn = [&](SYS_Point point, double offset, SYS_Point towards) {
        const double excess = std::abs(offset) - distance;
        return excess > 0 ? PointAtParam(point, towards, excess / std::abs(endOffset - startOffset)) : point;
    };
    return cTMSegment{pullIn(segment.start, startOffset, segment.end), pullIn(segment.end, endOffset, segment.start)};
}
