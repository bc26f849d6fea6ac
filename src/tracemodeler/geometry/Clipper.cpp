#include "tracemodeler/geometry/Clipper.h"

#include <utility>

bool cTMClipper::ClipPolygonByLine(const cTMPolygonSet& polygon, const cTMLine& line, cTMPolygonSet& output)
{
    return builder.CutRings(polygon, line, output);
}

bool cTMClipper::ClipPolygonByQuad(const cTMOutline& polygon, const cTMClipWindow& window, cTMPolygonSet& output)
{
    polygon.SimplifyAround(window, simplified);
    if (simplified.empty())
        return false;
    remainder.Clear();
    remainder.AddPoints(simplified);
    remainder.CloseOrientedRing();

    for (const cTMLine& side : window.GetSides())
    {
        if (cTMClipWindow::IsLeftOf(polygon.GetBox(), side))
            continue;
        kept.Clear();
        if (!ClipPolygonByLine(remainder, side, kept))
            return false;
        std::swap(remainder, kept);
    }
    output.Append(remainder);
    return !remainder.IsEmpty();
}
