#pragma once

#include "tracemodeler/context/Context.h"
#include "tracemodeler/geometry/PolygonSet.h"

#include <stdexcept>

// A candidate for a strip: one piece of an area, replaced by a band of the same size beside the segment.
using cQuad = cTMStripData;

class cQuadException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The segment beside which candidates are made. Cut points are rounded, so however short it is, parameters
// that lie within a few database units of each other are equal.
struct cQuadFrame
{
    explicit cQuadFrame(const cTMSegment& segment);

    cTMSegment segment;
    cTMLine line;
    double length;
    double paramTolerance;
};

// The piece runs counter-clockwise. `side` is the side on which it was cut off, for its rounded points may lie just
// across the line. Area and layer are left for the caller. Throws cQuadException for a piece without points.
cQuad CreateQuad(const cQuadFrame& frame, cTMRing piece, eTMSide side);
