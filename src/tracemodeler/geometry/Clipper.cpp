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
    remainder.Clear();
    remainder.AddPoints(simplified);
    remainder.CloseOrientedRing();

    // Until the last side has cut it, the simplified outline may still cross itself outside the window.
    for (const cTMLine& side : window.GetSides())
    {
        if (cTMClipWindow::IsLeftOf(polygon.GetBox(), side))
            continue;
        kept.Clear();
        if (!builder.CutRings(remainder, side, kept, cTMRingBuilder::WHOLE_RING_AS_IT_RUNS))
            return false;
        std::swap(remainder, kept);
    }
    output.Append(remainder);
    return !remainder.IsEmpty();
}
