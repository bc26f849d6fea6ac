/*
 * Turns the metal beside a segment into candidate strips. SetSegment must succeed first, as it
 * prepares the rectangle, box and frame that the clipping uses. An area is clipped to the
 * rectangle; rings on one side of the segment's line become candidates directly, and the others
 * are cut across the line at the inner breaks and then along it. The polygon sets are members
 * reused between calls, so one slicer serves one thread at a time.
 */
#include "tracemodeler/areas/AreaSlicer.h"

#include <algorithm>
#include <utility>

namespace
{

// SIDE_ON_LINE when the ring touches or crosses the line.
eTMSide SideOfRing(cTMRing ring, const cTMLine& line)
{
    const eTMSide side = SideOfLine(ring.front(), line);
    const auto isOnThatSide = [&](SYS_Point point) { return SideOfLine(point, line) == side; };
    return std::all_of(ring.begin() + 1, ring.end(), isOnThatSide) ? side : SIDE_ON_LINE;
}

} // namespace

std::span<const double> cTMBreakCollector::Collect(const cQuadFrame& frame, cTMRing ring)
{
    SYS_Point from = ring.back();
    // The first two entries start at the ring's last point and become its least and greatest
    // parameter.
    breaks.assign(2, frame.line.ParamOf(from));
    for (const SYS_Point to : ring)
    {
        const double t = frame.line.ParamOf(to);
        breaks[0] = std::min(breaks[0], t);
        breaks[1] = std::max(breaks[1], t);
        if (const std::optional<SYS_Point> hit = IntersectSegments(frame.segment.start, frame.segment.end, from, to))
            breaks.push_back(frame.line.ParamOf(*hit));
        from = to;
    }
    std::sort(breaks.begin(), breaks.end());
    // Each value is compared with the last one kept: with a tolerance of 0.1, the values 0, 0.05
    // and 0.12 leave 0 and 0.12.
    const auto areEqual = [&](double kept, double next) { return next - kept < frame.paramTolerance; };
    breaks.erase(std::unique(breaks.begin(), breaks.end(), areEqual), breaks.end());
    return breaks;
}

bool cTMAreaSlicer::SetSegment(const cTMSegment& segment)
{
    // On failure the state of the segment before remains, so the caller must skip this one.
    const std::optional<cTMCorners> corners = SegmentRectangle(segment, reach);
    if (!corners || RoundToInt(segment.Length()) < minLength)
        return false;
    rectangle = cTMClipWindow(*corners);
    bounds = BoxAround(*corners);
    frame = cQuadFrame(segment);
    return true;
}

void cTMAreaSlicer::AddFullStrips(int area, int layer, std::vector<cQuad>& quads) const
{
    quads.push_back({area, layer, reach, reach / 2});
    quads.push_back({area, layer, reach, -(reach / 2)});
}

void cTMAreaSlicer::StripsFromArea(const cTMOutline& outline, int area, int layer, std::vector<cQuad>& quads)
{
    clipped.Clear();
    if (!clipper.ClipPolygonByQuad(outline, rectangle, clipped))
        return;
    // Metal that fills the whole rectangle needs no cutting.
    if (clipped.GetRingCount() == 1 && SamePointSet(clipped.GetRing(0), rectangle.GetCorners()))
        return AddFullStrips(area, layer, quads);

    // CreateQuad is given neither area nor layer, so they are set below, on the new candidates
    // only.
    const std::size_t firstNew = quads.size();
    for (std::size_t i = 0; i < clipped.GetRingCount(); ++i)
    {
        const cTMRing ring = clipped.GetRing(i);
        if (const eTMSide side = SideOfRing(ring, frame.line); side != SIDE_ON_LINE)
            AddPiece(ring, side, quads);
        else
            SliceBySegment(ring, quads);
    }
    for (cQuad& quad : std::span(quads).subspan(firstNew))
    {
        quad.area = area;
        quad.layer = layer;
    }
}

void cTMAreaSlicer::SliceBySegment(cTMRing ring, std::vector<cQuad>& quads)
{
    const std::span<const double> breaks = breakCollector.Collect(frame, ring);
    remainder.Clear();
    remainder.AddPoints(ring);
    remainder.CloseOrientedRing();

    // Nothing lies before the first break or behind the last, so those two need no cut.
    for (std::size_t k = 1; k + 1 < breaks.size(); ++k)
    {
        // Breaks 0, 0.3, 0.7 and 1 give cuts at 0.3 and 0.7, and so three slabs, the last of which
        // is what remains after the loop.
        const cTMLine perpendicular = frame.line.PerpendicularAt(breaks[k]);
        part.Clear();
        clipper.ClipOrientedPolygonByLine(remainder, perpendicular, part);
        AddBothSides(part, quads);

        part.Clear();
        clipper.ClipOrientedPolygonByLine(remainder, perpendicular.Reversed(), part);
        std::swap(remainder, part);
    }
    AddBothSides(remainder, quads);
}

void cTMAreaSlicer::AddBothSides(const cTMPolygonSet& slab, std::vector<cQuad>& quads)
{
    for (const eTMSide side : {SIDE_LEFT, SIDE_RIGHT})
    {
        pieces.Clear();
        // Reversing the line makes the same clip keep the other side.
        clipper.ClipOrientedPolygonByLine(slab, side == SIDE_LEFT ? frame.line : frame.line.Reversed(), pieces);
        for (std::size_t i = 0; i < pieces.GetRingCount(); ++i)
            AddPiece(pieces.GetRing(i), side, quads);
    }
}

void cTMAreaSlicer::AddPiece(cTMRing piece, eTMSide side, std::vector<cQuad>& quads) const
{
    const cQuad quad = CreateQuad(frame, piece, side);
    // The range is a fraction of the segment: 0.25 of a length of 1000 is 250 units.
    if (RoundToInt(quad.range.Length() * frame.length) >= minLength)
        quads.push_back(quad);
}
