/*
 * Tests a pad against strokes and shapes and turns strokes into polygons. A shape is tested edge
 * by edge as strokes of zero width, so both kinds of contact come down to the distance between
 * segments.
 */
#include "boarddb/geometry/PadShape.h"

#include "host/Units.h"

#include <cmath>
#include <numbers>

namespace boarddb
{

Polygon PadShape::ToPolygon() const
{
    // A core of one point becomes a stroke of no length, a circle of sixteen corners.
    return core.size() == 1 ? StrokePolygon(core[0], core[0], radius) : core;
}

bool PadShape::TouchesStroke(SYS_Point a, SYS_Point b, int width) const
{
    // With radius 100 and width 50, centre lines up to 129 apart touch.
    const double reach = radius + width / 2.0 + kEdgeTolerance;
    for (std::size_t i = 0; i < core.size(); ++i)
        if (AreSegmentsNear(a, b, core[i], core[(i + 1) % core.size()], reach))
            return true;
    // With no edge in reach, the stroke lies wholly inside or outside, so one end decides.
    return SGU::PtInPoly(a, core) != SGU::POINT_OUTSIDE;
}

bool PadShape::Touches(const DB_GeomGroup& shape) const
{
    const DB_Box box = GetBox();
    const auto reachesEdgeOf = [&](int index) {
        const Ring& ring = shape.GetRings()[index];
        return ring.AnyEdge(box, [&](std::size_t edge) { return TouchesStroke(ring.At(edge), ring.After(edge), 0); });
    };
    // A pad that reaches no edge is all in copper or all out of it, so one core point tells.
    return shape.Contains(core[0]) || std::ranges::any_of(shape.FindContours(box), reachesEdgeOf);
}

Polygon StrokePolygon(SYS_Point a, SYS_Point b, double radius)
{
    constexpr int kCornersPerEnd = 8;
    constexpr double kStep = std::numbers::pi / kCornersPerEnd;
    // Puts the middle of each flat, not its corners, on the circle: 1000 becomes about 1020.
    const double toCorner = (radius + kEdgeTolerance) / std::cos(kStep / 2);
    const double toRight = std::atan2(b.y - a.y, b.x - a.x) - std::numbers::pi / 2;

    Polygon polygon;
    for (int corner = 0; corner < 2 * kCornersPerEnd; ++corner)
    {
        // The half step sets the long sides parallel to the segment.
        const double angle = toRight + (corner + 0.5) * kStep;
        const SYS_Point offset{RoundToInt(toCorner * std::cos(angle)), RoundToInt(toCorner * std::sin(angle))};
        polygon.push_back((corner < kCornersPerEnd ? b : a) + offset);
    }
    return polygon;
}

} // namespace boarddb
