#pragma once

#include "host/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace boarddb
{

// A point this near an edge, in database units, lies on it: it is what rounding leaves of a point of the edge.
constexpr int kEdgeTolerance = 4;

// Holds the products of any two differences of coordinates.
__extension__ using Wide = __int128;

// (b - a) x (c - a): positive when c lies to the left of the way from a to b.
constexpr Wide Cross(SYS_Point a, SYS_Point b, SYS_Point c)
{
    return Wide{std::int64_t{b.x} - a.x} * (std::int64_t{c.y} - a.y) -
           Wide{std::int64_t{b.y} - a.y} * (std::int64_t{c.x} - a.x);
}

// 1 when c lies to the left of the way from a to b, -1 to its right, 0 on its line.
constexpr int Side(SYS_Point a, SYS_Point b, SYS_Point c)
{
    const Wide cross = Cross(a, b, c);
    return (cross > 0) - (cross < 0);
}

// They have one point in common, and it is an end of neither. Segments that share an end, overlap along a line or
// where one ends on the other only touch.
constexpr bool SegmentsCross(SYS_Point a, SYS_Point b, SYS_Point c, SYS_Point d)
{
    return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

// Where the segment from a to b meets the line through c and d: 0 at a, 1 at b.
double CrossingPlace(SYS_Point a, SYS_Point b, SYS_Point c, SYS_Point d);

constexpr DB_Box BoxOf(SYS_Point a, SYS_Point b)
{
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

constexpr DB_Box United(const DB_Box& a, const DB_Box& b)
{
    return {BoxOf(a.min, b.min).min, BoxOf(a.max, b.max).max};
}

// Of one point or more.
DB_Box BoxOf(std::span<const SYS_Point> points);
DB_Box Grown(const DB_Box& box, int margin);

// Where the point's foot lies on the line: 0 at a, 1 at b.
double PlaceAlong(SYS_Point point, SYS_Point a, SYS_Point b);
bool IsNearSegment(SYS_Point point, SYS_Point a, SYS_Point b, double reach);
bool AreSegmentsNear(SYS_Point a, SYS_Point b, SYS_Point c, SYS_Point d, double reach);
bool SegmentMeetsBox(SYS_Point a, SYS_Point b, const DB_Box& box);

// How the edge from a to b adds to the number of times that its ring winds around the point.
constexpr int Winding(SYS_Point point, SYS_Point a, SYS_Point b)
{
    if ((a.y > point.y) == (b.y > point.y))
        return 0;
    const int direction = b.y > a.y ? 1 : -1;
    return Side(a, b, point) == direction ? direction : 0;
}

constexpr bool IsOnSegment(SYS_Point point, SYS_Point a, SYS_Point b)
{
    return BoxOf(a, b).Holds({point, point}) && Side(a, b, point) == 0;
}

// Twice the area; positive for a ring that runs counter-clockwise.
Wide DoubleArea(std::span<const SYS_Point> ring);

} // namespace boarddb
