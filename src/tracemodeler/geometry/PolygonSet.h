#pragma once

#include "system/Point.h"

#include <cstddef>
#include <span>
#include <vector>

// The vertices of a closed outline; the first is not repeated at the end.
using cTMRing = std::span<const SYS_Point>;

// Judged by the turn at the smallest vertex; no turn there counts as clockwise.
bool IsRingCCW(cTMRing ring);

// The first point stays first. True when the ring had to be turned.
bool MakeRingCCW(std::span<SYS_Point> ring);

// Positive for a counter-clockwise ring.
double SignedArea(cTMRing ring);

bool SamePointSet(cTMRing a, cTMRing b);

// Counter-clockwise rings in one block of points. The points behind the last ring are the ring under construction.
class cTMPolygonSet
{
public:
    bool IsEmpty() const { return points.empty(); }
    std::size_t GetRingCount() const { return starts.size() - 1; }
    cTMRing GetRing(std::size_t ring) const { return {points.data() + starts[ring], starts[ring + 1] - starts[ring]}; }

    // Keeps the storage.
    void Clear();

    void AddPoints(cTMRing more) { points.insert(points.end(), more.begin(), more.end()); }
    // Neither set may have a ring under construction.
    void Append(const cTMPolygonSet& other);
    // These three answer whether they turned a ring round.
    bool CloseRing();
    bool AddRing(cTMRing ring);
    bool OrientRing(std::size_t ring);

    // Ends a ring that is known to run the right way: the turn at a rounded cut point could mislead OrientRing.
    // Repeated points are dropped, and so is the ring when fewer than three remain.
    void CloseOrientedRing();

private:
    std::vector<std::size_t> starts{0};
    std::vector<SYS_Point> points;
};
