#pragma once

#include "tracemodeler/geometry/Outline.h"
#include "tracemodeler/geometry/RingBuilder.h"

#include <vector>

// Cuts polygons. Each operation appends the rings that it keeps to `output`, and answers whether there are any.
// A clipper keeps its working storage, so one that is used for many cuts soon allocates nothing.
class cTMClipper
{
public:
    // The part on the left of the line. A ring that lies wholly there is kept counter-clockwise, whichever way
    // it ran.
    bool ClipPolygonByLine(const cTMPolygonSet& polygon, const cTMLine& line, cTMPolygonSet& output);
    // The same for rings that run counter-clockwise already, which keep their direction. Where an earlier cut has
    // rounded its points, a ring may cross itself by less than a unit, and the turn at its smallest vertex can then
    // tell the wrong direction.
    bool ClipOrientedPolygonByLine(const cTMPolygonSet& polygon, const cTMLine& line, cTMPolygonSet& output);

    // The part of a counter-clockwise outline inside a convex quadrilateral, cut by each side in turn. The cuts
    // start from the outline simplified around the window, which spares them the vertices of a large plane far
    // away. That is not quite the clip of the whole outline: each cut rounds the points where it crosses an edge,
    // and beyond the window the simplified ring has edges of its own, so a vertex of what is kept may lie a unit
    // away from where the cuts of the whole outline put it. On real boards fewer than one window in a thousand
    // differs so. Where the simplified ring crosses itself, the turn of a whole ring can tell the wrong direction,
    // so when a cut would turn one round, they start again from the whole outline.
    bool ClipPolygonByQuad(const cTMOutline& polygon, const cTMClipWindow& window, cTMPolygonSet& output);

private:
    enum eQuadCut
    {
        QUAD_CUT_KEPT,
        QUAD_CUT_NOTHING_KEPT,
        QUAD_CUT_TURNED_A_RING
    };

    // Leaves what is kept in `remainder`. `box` holds the ring.
    eQuadCut CutBySides(cTMRing ring, const DB_Box& box, const cTMClipWindow& window, bool stopWhenTurned);

    cTMRingBuilder builder;
    std::vector<SYS_Point> simplified;
    cTMPolygonSet remainder;
    cTMPolygonSet kept;
};
