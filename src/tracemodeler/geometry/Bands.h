#pragma once

#include "host/Geometry.h"
#include "tracemodeler/geometry/Lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

// Both corners are (0, 0) when there is no point.
DB_Box BoxAround(std::span<const SYS_Point> points);

inline DB_Box BoxAround(const DB_Box& a, const DB_Box& b)
{
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// The corners of a convex quadrilateral, counter-clockwise.
using cTMCorners = std::array<SYS_Point, 4>;

// The segment widened by `distance` on each side, but not lengthened; none for a segment without length.
std::optional<cTMCorners> SegmentRectangle(const cTMSegment& segment, int distance);

// The box around SegmentRectangle.
DB_Box SegmentBox(const cTMSegment& segment, int distance);

// The part of `segment` that lies within `distance` of the line through `axis`.
std::optional<cTMSegment> ClipSegmentToBand(const cTMSegment& axis, int distance, const cTMSegment& segment);
