#pragma once

#include "tracemodeler/geometry/ClipWindow.h"
#include "tracemodeler/geometry/PolygonSet.h"

#include <cstddef>
#include <vector>

// A ring that is clipped again and again, with nested boxes around its runs of vertices, so that a clip
// only visits those that come near. It does not own the points.
class cTMOutline
{
public:
    explicit cTMOutline(cTMRing ring);

    cTMRing GetRing() const { return ring; }
    const DB_Box& GetBox() const { return boxes.front(); }

    // Sets `result` to a short ring that encloses the same part of the window. Outside of it, the
    // result may cross itself. It is empty when the ring is seen to stay clear of the window.
    void SimplifyAround(const cTMClipWindow& window, std::vector<SYS_Point>& result) const;

private:
    class Simplifier;

    // Some consecutive vertices, and the index of their box.
    struct Run
    {
        cTMRing points;
        std::size_t box = 0;

        bool IsShort() const;
        Run FirstHalf() const { return {points.first(points.size() / 2), 2 * box + 1}; }
        Run SecondHalf() const { return {points.subspan(points.size() / 2), 2 * box + 2}; }
    };

    DB_Box MakeBoxes(const Run& run);
    void Simplify(const Run& run, Simplifier& simplifier) const;

    cTMRing ring;
    std::vector<DB_Box> boxes;
};
