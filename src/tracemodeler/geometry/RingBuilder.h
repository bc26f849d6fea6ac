#pragma once

#include "tracemodeler/geometry/Lines.h"
#include "tracemodeler/geometry/PolygonSet.h"

#include <cstddef>
#include <vector>

// Keeps what lies to the left of a line. Of each ring that the line cuts it collects the chains of edges on the
// left, and then joins the chains into rings along the line. Every edge keeps its direction.
class cTMRingBuilder
{
public:
    // What becomes of a ring that lies wholly on the left.
    enum eWholeRing
    {
        WHOLE_RING_COUNTER_CLOCKWISE,
        // For a ring that runs counter-clockwise already, but may cross itself, so that its turns could mislead.
        WHOLE_RING_AS_IT_RUNS
    };

    // Appends the left parts of all the rings to `output`; true when there are any.
    bool CutRings(const cTMPolygonSet& rings, const cTMLine& line, cTMPolygonSet& output, eWholeRing wholeRing);

    // Whether the last cut turned a whole ring round to make it counter-clockwise.
    bool TurnedAWholeRing() const { return turnedAWholeRing; }

private:
    // Where a chain begins or ends on the line.
    struct CutPoint
    {
        double position = 0;
        // Orders the edges that meet the line in one point as they lie just left of it.
        double lean = 0;
        std::size_t chain = 0;

        auto operator<=>(const CutPoint&) const = default;
    };

    struct Chain
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t next = 0;
        bool visited = false;
    };

    void CutEdgesByLine(cTMRing ring, const cTMLine& line);
    CutPoint AddCutPoint(SYS_Point outside, SYS_Point inside, const cTMLine& line);
    void BuildRings(cTMPolygonSet& output);

    std::vector<SYS_Point> points;
    std::vector<Chain> chains;
    std::vector<CutPoint> entries;
    std::vector<CutPoint> exits;
    bool turnedAWholeRing = false;
};
