#include "verify/geometry/StraightWay.h"

#include "host/Units.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{

using Crossings = std::span<const CrossRef>;
// Empty when it cannot be measured, which counts as too long.
using Detour = std::optional<int>;

struct Way
{
    // The vertex's distance from the line times the way's length; its sign tells the side.
    std::int64_t Offset(SYS_Point vertex) const { return (vertex - a).VectorProduct(b - a); }

    int Deviation(std::int64_t offset) const
    {
        return TruncateToInt(static_cast<double>(std::abs(offset)) / Distance(a, b));
    }

    bool IsAbreast(SYS_Point vertex) const
    {
        return (vertex - a).ScalarProduct(b - a) >= 0 && (vertex - b).ScalarProduct(a - b) >= 0;
    }

    SYS_Point a;
    SYS_Point b;
};

// A contour's vertices, with indexes that wrap around.
class Ring
{
public:
    explicit Ring(const CrossRef& crossing) : vertices(crossing.contour->vertices) {}

    int Count() const { return static_cast<int>(vertices.size()); }
    int Wrap(int index) const { return (index % Count() + Count()) % Count(); }
    SYS_Point operator[](int index) const { return vertices[Wrap(index)]; }

private:
    std::span<const SYS_Point> vertices;
};

int EdgeOf(const CrossRef& crossing)
{
    return static_cast<int>(crossing.contourPos);
}

int Sign(std::int64_t value)
{
    return (value > 0) - (value < 0);
}

// How far some vertices reach out on each side of a way, as offsets.
struct Reach
{
    Reach(const Ring& ring, int first, int last, const Way& way)
    {
        for (int index = first; index <= last; ++index)
        {
            const std::int64_t offset = way.Offset(ring[index]);
            right = std::max(right, offset);
            left = std::max(left, -offset);
        }
    }

    bool IsOneSided() const { return left == 0 || right == 0; }
    std::int64_t Nearer() const { return std::min(left, right); }
    std::int64_t Farther() const { return std::max(left, right); }

    std::int64_t left = 0;
    std::int64_t right = 0;
};

// A hole can be passed on either side; a way that only skims its edge needs no detour.
Detour ContourDetourEitherSide(const CrossRef& crossing, const Way& way)
{
    const Ring ring(crossing);
    return way.Deviation(Reach(ring, 0, ring.Count() - 1, way).Nearer());
}

// Of the two arcs of the outline between the crossings, the notch is the one that stays on one side of the way.
Detour ContourDetourBetweenCrossings(const CrossRef& one, const CrossRef& other, const Way& way)
{
    const int first = std::min(EdgeOf(one), EdgeOf(other)) + 1;
    const int last = std::max(EdgeOf(one), EdgeOf(other));
    if (first > last)
        return 0;

    const Ring ring(one);
    const Reach arc(ring, first, last, way);
    if (arc.IsOneSided())
        return way.Deviation(arc.Farther());
    const Reach rest(ring, last + 1, first - 1 + ring.Count(), way);
    return way.Deviation(rest.IsOneSided() ? rest.Farther() : std::min(arc.Farther(), rest.Farther()));
}

// The stretch of an outline from one vertex on its convex hull to the next.
struct Pocket
{
    int firstEdge = 0;
    int edgeCount = 0;
};

std::optional<Pocket> FindPocket(const Ring& ring, std::span<const SYS_Point> hull, int edge)
{
    const auto isOnHull = [&](int index) { return SGU::PtInPoly(ring[index], hull) == SGU::POINT_ON_BOUNDARY; };
    int first = edge;
    int end = edge + 1;
    while (end - first <= ring.Count() && !isOnHull(end))
        ++end;
    while (end - first <= ring.Count() && !isOnHull(first))
        --first;
    if (end - first > ring.Count())
        return std::nullopt;
    return Pocket{first, end - first};
}

// How deep the vertices from `first` to `last` reach. Copper that juts across the way in between is no obstacle.
int PocketDetour(const Ring& ring, int first, int last, const Way& way)
{
    const std::int64_t firstOffset = way.Offset(ring[first]);
    const int side = Sign(firstOffset != 0 ? firstOffset : way.Offset(ring[last]));
    std::int64_t deepest = 0;
    for (int index = first; index <= last; ++index)
    {
        const std::int64_t offset = way.Offset(ring[index]);
        const bool jutsAcross = side != 0 && Sign(offset) == -side && way.IsAbreast(ring[index]);
        if (!jutsAcross)
            deepest = std::max(deepest, std::abs(offset));
    }
    return way.Deviation(deepest);
}

// An outline that is crossed more than twice is measured pocket by pocket.
Detour ContourDetourInPockets(Crossings crossings, const Way& way)
{
    const Ring ring(crossings.front());
    const std::vector<SYS_Point> hull = SGU::GetConvexContour(crossings.front().contour->vertices);
    if (hull.empty())
        return std::nullopt;

    int detour = 0;
    while (!crossings.empty())
    {
        const std::optional<Pocket> pocket = FindPocket(ring, hull, EdgeOf(crossings.front()));
        if (!pocket)
            return std::nullopt;

        const auto placeOf = [&](std::size_t index) { return ring.Wrap(EdgeOf(crossings[index]) - pocket->firstEdge); };
        std::size_t exit = crossings.size() - 1;
        while (placeOf(exit) >= pocket->edgeCount)
            --exit;

        const int first = pocket->firstEdge + std::min(placeOf(0), placeOf(exit)) + 1;
        const int last = pocket->firstEdge + std::max(placeOf(0), placeOf(exit));
        detour = std::max(detour, PocketDetour(ring, first, last, way));
        crossings = crossings.subspan(exit + 1);
    }
    return detour;
}

Detour MeasureExcursion(Crossings crossings, const Way& way)
{
    if (crossings.front().contour->flags & DBD_GeomHdr::kHole)
        return ContourDetourEitherSide(crossings.front(), way);
    if (crossings.size() == 2)
        return ContourDetourBetweenCrossings(crossings[0], crossings[1], way);
    return ContourDetourInPockets(crossings, way);
}

// The crossings at the front that lie on one contour; none when the way does not come back to it.
Crossings FirstExcursion(Crossings crossings)
{
    std::size_t count = 0;
    for (std::size_t next = 1; next < crossings.size() && crossings[next].contour == crossings[0].contour; ++next)
        if (crossings[next] != crossings[0])
            count = next + 1;
    return crossings.first(count);
}

bool CheckSegmentDetours(const DB_GeomGroup& shape, const Way& way, int limit)
{
    const std::vector<CrossRef> crossings = GetIntersections(way.a, way.b, shape);
    for (Crossings rest = crossings;;)
    {
        const Crossings excursion = FirstExcursion(rest);
        if (excursion.empty())
            return true;
        const Detour detour = MeasureExcursion(excursion, way);
        if (!detour || *detour > limit)
            return false;
        rest = rest.subspan(excursion.size());
    }
}

bool IsStraightPathIn(const DB_GeomGroup& shape, SYS_Point a, SYS_Point b, int limit)
{
    if (!CAreaProcessorEx::IsPointInsideGroup(a, shape) || !CAreaProcessorEx::IsPointInsideGroup(b, shape))
        return false;
    return a == b || CheckSegmentDetours(shape, {a, b}, limit);
}

} // namespace

bool IsStraightPathInBlot(const ODB_DRCBlot& blot, SYS_Point a, SYS_Point b, int limit)
{
    return blot && IsStraightPathIn(blot.GetGeometry(), a, b, limit);
}

bool IsStraightPathInArea(const ODB_DRCArea& area, SYS_Point a, SYS_Point b, int limit)
{
    return area && IsStraightPathIn(area.GetGeometry(), a, b, limit);
}
