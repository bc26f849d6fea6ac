/*
 * Holds the geometric tests that the searches for neighbours and for differential partners share.
 * IsLongEnoughToCouple screens the segment, IsCouplingCandidate screens a pair by overlap, angle
 * and distance, and FindFacingRange measures what is left. IsShieldingLayer tells the searches
 * where to stop going up or down.
 */
#include "tracemodeler/coupling/Criteria.h"

#include <algorithm>
#include <numbers>

namespace
{

// From 0 to a right angle, in radians.
double AngleBetween(cTMVector a, cTMVector b)
{
    // The absolute values fold opposite directions together: lines drawn 170 degrees apart count
    // as 10 degrees.
    return std::atan2(std::abs(a.Cross(b)), std::abs(a.Dot(b)));
}

// The stretch of `target` on which `segment` projects.
cTMRange ProjectedRange(const cTMSegment& segment, const cTMSegment& target)
{
    const auto project = [&](SYS_Point point) {
        // Clamping makes points beyond an end collapse onto it, so a segment that lies wholly past
        // the target gets a range of length 0.
        return std::clamp(ProjectionParam(target.start, target.end, point), 0.0, 1.0);
    };
    const auto [start, end] = std::minmax({project(segment.start), project(segment.end)});
    return {start, end};
}

} // namespace

bool IsShieldingLayer(const cTMContext& context, int segment, int layer)
{
    if (context.noAreas)
        return context.planeLayers[layer];
    // Strip rows exist for own segments alone; reading segStripStart for a neighbour would run
    // past its end.
    if (segment >= context.ownSegmentCount)
        return false;
    // A strip shields when it spans the area distance on both sides, less a small tolerance, along
    // the whole segment. With an area distance of 1000 and `tenthMil` 10, it must be at least 1990
    // wide.
    const double fullWidth = 2.0 * context.areaDistance - context.tenthMil;
    return std::any_of(context.strips.begin() + context.segStripStart[segment],
                       context.strips.begin() + context.segStripStart[segment + 1], [&](const cTMStripData& strip) {
                           return strip.layer == layer && strip.range.Length() >= 1 && strip.width >= fullWidth;
                       });
}

bool IsCouplingCandidate(const cTMContext& context, const cTMSegment& neighbour, int layer, int segment, int distance)
{
    const cTMSegment own = context.segments[segment].points.Ordered();
    const cTMSegment other = neighbour.Ordered();
    // Ordered points make the comparison independent of direction. Equal points on the same layer
    // are the segment itself; on another layer they are a trace exactly above or below, which may
    // couple.
    if (!SegmentsOverlap(own, other) || (own == other && layer == context.segments[segment].layer))
        return false;

    const auto distanceOf = [&](SYS_Point point) { return std::abs(DistanceToLine(point, own.start, own.end)); };
    if (context.noNonParallel)
        return AreSegmentsParallel(own, other) && distanceOf(other.start) <= distance;
    return AngleBetween(own.Direction(), other.Direction()) <= context.maxAngle * (std::numbers::pi / 180) &&
           std::min(distanceOf(other.start), distanceOf(other.end)) <= distance;
}

bool IsLongEnoughToCouple(const cTMContext& context, int segment)
{
    const double length = context.segments[segment].points.Length();
    return length >= context.segments[segment].width && length > context.tenthMil;
}

std::optional<cTMRange> FindFacingRange(const cTMSegmentData& segment, const cTMSegment& neighbour, int neighbourWidth)
{
    if (IsDegenerateSegment(neighbour))
        return std::nullopt;
    const cTMRange onNeighbour = ProjectedRange(segment.points, neighbour);
    const cTMRange onSegment = ProjectedRange(neighbour, segment.points);
    // Parameters times length give database units. A segment 400 long that is faced from 0.25 to
    // 0.5 has 100 units facing: too few at width 100, enough at width 99.
    if (RoundToInt(onSegment.Length() * segment.points.Length()) <= segment.width ||
        RoundToInt(onNeighbour.Length() * neighbour.Length()) <= neighbourWidth)
        return std::nullopt;
    // Parameters of the `neighbour` as passed in; a caller that passes a clipped part must convert
    // them.
    return onNeighbour;
}
