#pragma once

#include "tracemodeler/areas/Quad.h"
#include "tracemodeler/geometry/Clipper.h"

#include <span>
#include <vector>

class cTMBreakCollector
{
public:
    // Where the ring begins, meets the segment and ends, as ascending parameters. They last until the next call.
    std::span<const double> Collect(const cQuadFrame& frame, cTMRing ring);

private:
    std::vector<double> breaks;
};

// Cuts the areas beside a segment into pieces that lie on one side of it and either border on it all along or
// not at all, and makes a candidate of each.
class cTMAreaSlicer
{
public:
    // Looks `reach` to either side; candidates shorter than `minLength` are left out.
    cTMAreaSlicer(int reach, int minLength) : reach(reach), minLength(minLength) {}

    // False for a segment too short to have strips.
    bool SetSegment(const cTMSegment& segment);

    // False when nothing in the box can lie beside the segment.
    bool MayReach(const DB_Box& box) const { return bounds.Meets(box) && rectangle.Beyond(box) == 0; }

    // These two append to `quads`.
    void StripsFromArea(const cTMOutline& outline, int area, int layer, std::vector<cQuad>& quads);
    void AddFullStrips(int area, int layer, std::vector<cQuad>& quads) const;

private:
    void SliceBySegment(cTMRing ring, std::vector<cQuad>& quads);
    void AddBothSides(const cTMPolygonSet& slab, std::vector<cQuad>& quads);
    void AddPiece(cTMRing piece, eTMSide side, std::vector<cQuad>& quads) const;

    int reach;
    int minLength;
    cQuadFrame frame{{}};
    cTMClipWindow rectangle;
    DB_Box bounds;

    cTMClipper clipper;
    cTMBreakCollector breakCollector;
    cTMPolygonSet clipped;
    cTMPolygonSet remainder;
    cTMPolygonSet part;
    cTMPolygonSet pieces;
};
