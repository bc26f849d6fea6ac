#pragma once

#include "host/Units.h"
#include "system/Point.h"

#include <cmath>
#include <optional>
#include <span>

// On cross products, sines and parameters along a segment.
constexpr double kGeometryTolerance = 1e-5;

enum eTMSide
{
    SIDE_RIGHT = 0,
    SIDE_LEFT = 1,
    SIDE_ON_LINE = 2
};

// Which sides of a line hold points.
enum eTMSides
{
    SIDES_NONE = 0,
    SIDES_RIGHT = 1,
    SIDES_LEFT = 2,
    SIDES_BOTH = SIDES_RIGHT | SIDES_LEFT
};

// A vector in double precision, so that neither differences nor products of coordinates overflow.
struct cTMVector
{
    double x = 0;
    double y = 0;

    static cTMVector Between(SYS_Point from, SYS_Point to)
    {
        return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
    }

    // Positive when `other` points to the left of this vector.
    double Cross(cTMVector other) const { return x * other.y - y * other.x; }
    double Dot(cTMVector other) const { return x * other.x + y * other.y; }
    double Length() const { return std::sqrt(Dot(*this)); }
    cTMVector TurnedLeft() const { return {-y, x}; }
};

// Each component is rounded half away from zero.
inline SYS_Point ScaleVector(SYS_Point vector, double factor)
{
    return {RoundToInt(vector.x * factor), RoundToInt(vector.y * factor)};
}

// point + ScaleVector(vector, factor), held within the range of a coordinate.
inline SYS_Point MovePoint(SYS_Point point, cTMVector vector, double factor)
{
    const auto move = [factor](double from, double by) { return TruncateToInt(from + RoundToInt(by * factor)); };
    return {move(point.x, vector.x), move(point.y, vector.y)};
}

// A directed line. Its parameter is 0 at the origin and 1 a direction vector further on.
struct cTMLine
{
    SYS_Point origin;
    cTMVector direction;

    static cTMLine Through(SYS_Point a, SYS_Point b) { return {a, cTMVector::Between(a, b)}; }

    // How far a point lies to the left of the line, and along it, in multiples of 1 / |direction|.
    double Across(SYS_Point point) const { return direction.Cross(cTMVector::Between(origin, point)); }
    double Along(SYS_Point point) const { return direction.Dot(cTMVector::Between(origin, point)); }

    double ParamOf(SYS_Point point) const { return Along(point) / direction.Dot(direction); }
    SYS_Point PointAt(double t) const { return MovePoint(origin, direction, t); }

    cTMLine Reversed() const { return {origin, {-direction.x, -direction.y}}; }
    // Runs from the right to the left, so what comes before `t` lies on its left.
    cTMLine PerpendicularAt(double t) const { return {PointAt(t), direction.TurnedLeft()}; }
};

// By x, then y.
inline bool PointLess(SYS_Point a, SYS_Point b)
{
    return a < b;
}

struct cTMSegment
{
    SYS_Point start;
    SYS_Point end;

    auto operator<=>(const cTMSegment&) const = default;

    // With the smaller end first.
    cTMSegment Ordered() const { return PointLess(end, start) ? cTMSegment{end, start} : *this; }
    cTMVector Direction() const { return cTMVector::Between(start, end); }
    cTMLine Line() const { return cTMLine::Through(start, end); }
    double Length() const { return Direction().Length(); }

    // Moved to the left of `direction`, at right angles to it.
    cTMSegment ShiftedLeft(cTMVector direction, double distance) const
    {
        const double factor = distance / direction.Length();
        return {MovePoint(start, direction.TurnedLeft(), factor), MovePoint(end, direction.TurnedLeft(), factor)};
    }
};

inline bool IsDegenerateSegment(const cTMSegment& segment)
{
    return segment.start == segment.end;
}

// Where the foot of p lies on the line a -> b: 0 at a, 1 at b.
inline double ProjectionParam(SYS_Point a, SYS_Point b, SYS_Point p)
{
    return cTMLine::Through(a, b).ParamOf(p);
}

inline SYS_Point PointAtParam(SYS_Point a, SYS_Point b, double t)
{
    return cTMLine::Through(a, b).PointAt(t);
}

// Positive on the left of a -> b. When a and b are one point, the distance from it.
inline double DistanceToLine(SYS_Point p, SYS_Point a, SYS_Point b)
{
    const cTMLine line = cTMLine::Through(a, b);
    return a == b ? cTMVector::Between(a, p).Length() : line.Across(p) / line.direction.Length();
}

inline eTMSide SideOfLine(SYS_Point p, const cTMLine& line)
{
    const double across = line.Across(p);
    if (across >= kGeometryTolerance)
        return SIDE_LEFT;
    return across <= -kGeometryTolerance ? SIDE_RIGHT : SIDE_ON_LINE;
}

eTMSides ClassifyPointsByLine(std::span<const SYS_Point> points, const cTMLine& line);

// Where p meets q, as a parameter of p and as a point. The lines must not be parallel.
inline double LineIntersectionParam(const cTMLine& p, const cTMLine& q)
{
    return -q.Across(p.origin) / q.direction.Cross(p.direction);
}

inline SYS_Point LineIntersectionPoint(const cTMLine& p, const cTMLine& q)
{
    return p.PointAt(LineIntersectionParam(p, q));
}

// Touching counts; parallel segments and those without length never intersect.
std::optional<SYS_Point> IntersectSegments(SYS_Point p0, SYS_Point p1, SYS_Point q0, SYS_Point q1);

// A segment without length is parallel to every other.
bool AreSegmentsParallel(const cTMSegment& p, const cTMSegment& q);

// Whether each segment's projection on the other has a stretch in common with it.
bool SegmentsOverlap(const cTMSegment& a, const cTMSegment& b);

// The length of the stretch of `a` that has `b` beside it; 0 or less without one.
double FacingLength(const cTMSegment& a, const cTMSegment& b);
