/*
 * Supplies the measurements that rings, pads and hulls share. Sides and areas are exact integers,
 * so their signs can be relied on, while distances and places along a line are doubles.
 */
#include "boarddb/geometry/Primitives.h"

#include "host/Units.h"

namespace boarddb
{

DB_Box BoxOf(std::span<const SYS_Point> points)
{
    DB_Box box{points.front(), points.front()};
    for (SYS_Point point : points)
        box = United(box, {point, point});
    return box;
}

DB_Box Grown(const DB_Box& box, int margin)
{
    // The sum is made in double, where it cannot overflow as an int could.
    const auto moved = [](SYS_Point point, double by) {
        return SYS_Point{TruncateToInt(point.x + by), TruncateToInt(point.y + by)};
    };
    return {moved(box.min, -margin), moved(box.max, margin)};
}

double PlaceAlong(SYS_Point point, SYS_Point a, SYS_Point b)
{
    // Avoids dividing zero by zero; IsNearSegment then measures to a.
    if (a == b)
        return 0;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return ((static_cast<double>(point.x) - a.x) * dx + (static_cast<double>(point.y) - a.y) * dy) /
           (dx * dx + dy * dy);
}

double CrossingPlace(SYS_Point a, SYS_Point b, SYS_Point c, SYS_Point d)
{
    // The cross products grow evenly along the segment: 3 at a and -1 at b give 3 / 4 = 0.75. The
    // ends must differ in distance from the line, or the divisor is zero.
    const Wide atA = Cross(c, d, a);
    return static_cast<double>(atA) / static_cast<double>(atA - Cross(c, d, b));
}

bool IsNearSegment(SYS_Point point, SYS_Point a, SYS_Point b, double reach)
{
    // Beyond an end, the nearest point is that end.
    const double place = std::clamp(PlaceAlong(point, a, b), 0.0, 1.0);
    const double dx = a.x + (static_cast<double>(b.x) - a.x) * place - point.x;
    const double dy = a.y + (static_cast<double>(b.y) - a.y) * place - point.y;
    return dx * dx + dy * dy <= reach * reach;
}

bool AreSegmentsNear(SYS_Point a, SYS_Point b, SYS_Point c, SYS_Point d, double reach)
{
    // Unless two segments cross, their shortest distance starts at an end of one of them.
    return SegmentsCross(a, b, c, d) || IsNearSegment(a, c, d, reach) || IsNearSegment(b, c, d, reach) ||
           IsNearSegment(c, a, b, reach) || IsNearSegment(d, a, b, reach);
}

bool SegmentMeetsBox(SYS_Point a, SYS_Point b, const DB_Box& box)
{
    if (!BoxOf(a, b).Meets(box))
        return false;
    // The sum reaches 4 or -4 only with all corners strictly on one side. A line through one
    // corner gives 3 and still meets the box.
    const int sides = Side(a, b, box.min) + Side(a, b, box.max) + Side(a, b, {box.min.x, box.max.y}) +
                      Side(a, b, {box.max.x, box.min.y});
    return std::abs(sides) < 4;
}

Wide DoubleArea(std::span<const SYS_Point> ring)
{
    Wide area = 0;
    // Triangles that fall outside a concave ring count negative and cancel out.
    for (std::size_t i = 2; i < ring.size(); ++i)
        area += Cross(ring[0], ring[i - 1], ring[i]);
    return area;
}

} // namespace boarddb
