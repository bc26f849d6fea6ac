/*
 * Answers how points, lines and segments lie to each other, working in double precision through
 * the parameters and projections of cTMLine.
 */
#include "tracemodeler/geometry/Lines.h"

#include <algorithm>

namespace
{

bool IsOnSegment(double t)
{
    return t >= 0 && t <= 1;
}

bool ProjectsOnto(const cTMSegment& segment, const cTMSegment& target)
{
    const cTMLine line = target.Line();
    // The braces make std::minmax return values; its two-argument form would return references to
    // temporaries. The comparison below is strict, so merely meeting at an end is no overlap.
    const auto [low, high] = std::minmax({line.Along(segment.start), line.Along(segment.end)});
    return high > 0 && low < line.Along(target.end);
}

} // namespace

eTMSides ClassifyPointsByLine(std::span<const SYS_Point> points, const cTMLine& line)
{
    // Points on the line add no bit, so SIDES_NONE also results when all of them lie on it.
    unsigned sides = SIDES_NONE;
    for (const SYS_Point point : points)
    {
        if (const eTMSide side = SideOfLine(point, line); side != SIDE_ON_LINE)
            sides |= side == SIDE_LEFT ? SIDES_LEFT : SIDES_RIGHT;
        if (sides == SIDES_BOTH)
            break;
    }
    return static_cast<eTMSides>(sides);
}

std::optional<SYS_Point> IntersectSegments(SYS_Point p0, SYS_Point p1, SYS_Point q0, SYS_Point q1)
{
    const cTMLine p = cTMLine::Through(p0, p1);
    const cTMLine q = cTMLine::Through(q0, q1);
    // Also catches segments without length, and keeps the divisions below from dividing by zero.
    if (std::abs(q.direction.Cross(p.direction)) < kGeometryTolerance)
        return std::nullopt;
    const double t = LineIntersectionParam(p, q);
    if (!IsOnSegment(t) || !IsOnSegment(LineIntersectionParam(q, p)))
        return std::nullopt;
    return p.PointAt(t);
}

bool AreSegmentsParallel(const cTMSegment& p, const cTMSegment& q)
{
    if (IsDegenerateSegment(p) || IsDegenerateSegment(q))
        return true;
    // Dividing by both lengths makes the tolerance apply to the angle, however long the segments
    // are.
    const double sine = q.Direction().Cross(p.Direction()) / (p.Length() * q.Length());
    return std::abs(sine) < kGeometryTolerance;
}

bool SegmentsOverlap(const cTMSegment& a, const cTMSegment& b)
{
    return ProjectsOnto(b, a) && ProjectsOnto(a, b);
}

double FacingLength(const cTMSegment& a, const cTMSegment& b)
{
    // If b runs from 0.4 to 2 along an a of length 10, this gives (1 - 0.4) * 10 = 6; from 1.2 to
    // 1.5 it gives -2.
    const auto [low, high] = std::minmax({a.Line().ParamOf(b.start), a.Line().ParamOf(b.end)});
    return (std::min(high, 1.0) - std::max(low, 0.0)) * a.Length();
}
