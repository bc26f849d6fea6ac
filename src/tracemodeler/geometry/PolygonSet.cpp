/*
 * Finds and corrects the direction of rings, measures them, and keeps many of them in one array of
 * points. `starts` holds a 0 and then the end of each closed ring, so its last entry is where the
 * ring under construction begins. Points are added first, and a closing call then makes a ring of
 * them.
 */
#include "tracemodeler/geometry/PolygonSet.h"

#include "tracemodeler/geometry/Lines.h"

#include <algorithm>

bool IsRingCCW(cTMRing ring)
{
    if (ring.empty())
        return false;
    // The smallest vertex is a corner of the hull, so in a ring that does not cross itself the
    // turn there gives the direction of the whole.
    const std::size_t lowest = std::min_element(ring.begin(), ring.end(), PointLess) - ring.begin();
    const SYS_Point previous = ring[(lowest + ring.size() - 1) % ring.size()];
    const SYS_Point next = ring[(lowest + 1) % ring.size()];
    return cTMVector::Between(previous, ring[lowest]).Cross(cTMVector::Between(ring[lowest], next)) > 0;
}

bool MakeRingCCW(std::span<SYS_Point> ring)
{
    if (ring.empty() || IsRingCCW(ring))
        return false;
    std::reverse(ring.begin() + 1, ring.end());
    return true;
}

double SignedArea(cTMRing ring)
{
    // A fan of triangles from the first point: the square (0,0), (1,0), (1,1), (0,1) sums to 1 +
    // 1, halved to 1.
    double doubled = 0;
    for (std::size_t i = 2; i < ring.size(); ++i)
        doubled += cTMVector::Between(ring[0], ring[i - 1]).Cross(cTMVector::Between(ring[0], ring[i]));
    return doubled / 2;
}

bool SamePointSet(cTMRing a, cTMRing b)
{
    return std::is_permutation(a.begin(), a.end(), b.begin(), b.end());
}

void cTMPolygonSet::Clear()
{
    starts.resize(1);
    points.clear();
}

void cTMPolygonSet::Append(const cTMPolygonSet& other)
{
    for (std::size_t ring = 0; ring < other.GetRingCount(); ++ring)
    {
        AddPoints(other.GetRing(ring));
        starts.push_back(points.size());
    }
}

bool cTMPolygonSet::CloseRing()
{
    if (starts.back() == points.size())
        return false;
    starts.push_back(points.size());
    return OrientRing(GetRingCount() - 1);
}

bool cTMPolygonSet::AddRing(cTMRing ring)
{
    // Points still pending become a ring of their own; otherwise they would run into the new one.
    const bool turnedBefore = CloseRing();
    AddPoints(ring);
    return CloseRing() || turnedBefore;
}

bool cTMPolygonSet::OrientRing(std::size_t ring)
{
    return MakeRingCCW({points.data() + starts[ring], starts[ring + 1] - starts[ring]});
}

void cTMPolygonSet::CloseOrientedRing()
{
    const std::size_t start = starts.back();
    // A, A, B, C, A becomes A, B, C: `unique` drops equal neighbours, and the next test drops the
    // repeat across the seam.
    points.erase(std::unique(points.begin() + start, points.end()), points.end());
    if (points.size() > start && points.back() == points[start])
        points.pop_back();
    if (points.size() - start < 3)
        points.resize(start);
    else
        starts.push_back(points.size());
}
