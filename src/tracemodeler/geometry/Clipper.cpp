/*
 * Cuts polygons by a line or by the four sides of a window. The window cut passes what is left
 * from side to side through two working sets, and adds to the output only once all sides are done.
 */
#include "tracemodeler/geometry/Clipper.h"

#include <utility>

bool cTMClipper::ClipPolygonByLine(const cTMPolygonSet& polygon, const cTMLine& line, cTMPolygonSet& output)
{
    return builder.CutRings(polygon, line, output, cTMRingBuilder::WHOLE_RING_COUNTER_CLOCKWISE);
}

bool cTMClipper::ClipOrientedPolygonByLine(const cTMPolygonSet& polygon, const cTMLine& line, cTMPolygonSet& output)
{
    return builder.CutRings(polygon, line, output, cTMRingBuilder::WHOLE_RING_AS_IT_RUNS);
}

bool cTMClipper::ClipPolygonByQuad(const cTMOutline& polygon, const cTMClipWindow& window, cTMPolygonSet& output)
{
    polygon.SimplifyAround(window, simplified);
    if (simplified.empty())
        return false;
    // The first pass uses the simplified ring. If it stops at a turned ring, the second starts
    // afresh from the whole one and is told not to stop.
    eQuadCut cut = CutBySides(simplified, polygon.GetBox(), window, true);
    if (cut == QUAD_CUT_TURNED_A_RING)
        cut = CutBySides(polygon.GetRing(), polygon.GetBox(), window, false);
    if (cut != QUAD_CUT_KEPT)
        return false;
    output.Append(remainder);
    return !remainder.IsEmpty();
}

cTMClipper::eQuadCut cTMClipper::CutBySides(cTMRing ring, const DB_Box& box, const cTMClipWindow& window,
                                            bool stopWhenTurned)
{
    remainder.Clear();
    remainder.AddPoints(ring);
    remainder.CloseOrientedRing();
    for (const cTMLine& side : window.GetSides())
    {
        // Nothing of the outline lies beyond this side, so the cut would leave every ring as it is.
        if (cTMClipWindow::IsLeftOf(box, side))
            continue;
        // The cut appends, so rings left from the previous side must go first.
        kept.Clear();
        if (!ClipPolygonByLine(remainder, side, kept))
            return QUAD_CUT_NOTHING_KEPT;
        if (stopWhenTurned && builder.TurnedAWholeRing())
            return QUAD_CUT_TURNED_A_RING;
        // What was kept becomes the input for the next side, without copying the points.
        std::swap(remainder, kept);
    }
    return QUAD_CUT_KEPT;
}
