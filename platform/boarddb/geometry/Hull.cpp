/*
 * Builds convex hulls and places points against polygons, both from the exact signs that Side
 * gives. The hull takes shape in one list over two passes of the sorted points, forward for one
 * side and backward for the other. The polygon test walks the edges and adds up windings.
 */
#include "boarddb/geometry/Primitives.h"

#include <algorithm>

using namespace boarddb;

namespace
{

// Appends the side of the hull that leads from the first of the sorted points to the last, without the last.
void AppendChain(const std::vector<SYS_Point>& sorted, std::vector<SYS_Point>& hull)
{
    const std::size_t start = hull.size();
    for (SYS_Point point : sorted)
    {
        // Only strict left turns stay, so duplicates and points along a side drop out. Counting
        // from start keeps the second pass off the first one's points.
        while (hull.size() >= start + 2 && Side(hull[hull.size() - 2], hull.back(), point) <= 0)
            hull.pop_back();
        hull.push_back(point);
    }
    // The last point begins the other chain.
    hull.pop_back();
}

} // namespace

std::vector<SYS_Point> SGU::GetConvexContour(std::span<const SYS_Point> vertices)
{
    if (vertices.empty())
        return {};
    std::vector<SYS_Point> sorted(vertices.begin(), vertices.end());
    std::sort(sorted.begin(), sorted.end());

    std::vector<SYS_Point> hull;
    AppendChain(sorted, hull);
    std::reverse(sorted.begin(), sorted.end());
    AppendChain(sorted, hull);
    // Points on one line leave just their two ends.
    return hull.size() < 3 ? std::vector<SYS_Point>() : hull;
}

SGU::ePointPlace SGU::PtInPoly(SYS_Point point, std::span<const SYS_Point> polygon)
{
    int winding = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const SYS_Point next = polygon[i + 1 < polygon.size() ? i + 1 : 0];
        // Goes first, because Winding alone gives no dependable answer on an edge.
        if (IsOnSegment(point, polygon[i], next))
            return POINT_ON_BOUNDARY;
        winding += Winding(point, polygon[i], next);
    }
    return winding != 0 ? POINT_INSIDE : POINT_OUTSIDE;
}
