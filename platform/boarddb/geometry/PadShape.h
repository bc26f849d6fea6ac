#pragma once

#include "boarddb/geometry/Shape.h"

namespace boarddb
{

// The copper of a pin or a via on one layer: all that lies within a radius of a convex core. A pin's core is its
// rectangle and a via's its centre.
class PadShape
{
public:
    PadShape() = default;
    PadShape(Polygon core, int radius) : core(std::move(core)), radius(radius) {}

    DB_Box GetBox() const { return Grown(BoxOf(core), radius + kEdgeTolerance); }
    Polygon ToPolygon() const;

    bool Contains(SYS_Point point) const { return TouchesStroke(point, point, 0); }
    bool TouchesStroke(SYS_Point a, SYS_Point b, int width) const;
    bool Touches(const DB_GeomGroup& shape) const;

private:
    Polygon core;
    int radius = 0;
};

// The outline, counter-clockwise, of all that lies within the radius of a segment. Its straight sides are exact, and
// the corners of its round ends lie a little outside, so that nothing that touches the stroke misses the polygon.
Polygon StrokePolygon(SYS_Point a, SYS_Point b, double radius);

} // namespace boarddb
