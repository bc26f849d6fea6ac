#pragma once

#include "system/Point.h"

#include <span>
#include <vector>

// An upright rectangle; its edges belong to it.
struct DB_Box
{
    SYS_Point min;
    SYS_Point max;

    bool operator==(const DB_Box&) const = default;

    constexpr bool Meets(const DB_Box& other) const
    {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }

    constexpr bool Holds(const DB_Box& other) const
    {
        return min.x <= other.min.x && other.max.x <= max.x && min.y <= other.min.y && other.max.y <= max.y;
    }
};

// One closed contour of a copper shape. Its last vertex is not a repeat of the first.
struct DBD_GeomHdr
{
    static constexpr int kHole = 0x40;

    std::vector<SYS_Point> vertices;
    int flags = 0;
};

// A copper shape: an outline with its holes. It belongs to its area or blot.
class DB_GeomGroup;

std::span<const DBD_GeomHdr> GetContours(const DB_GeomGroup& shape);

// Where a straight segment crosses a contour.
struct CrossRef
{
    const DBD_GeomHdr* contour = nullptr;
    // 0 at the segment's start, 1 at its end.
    double segmentPos = 0;
    // The index of the vertex at which the crossed edge begins, plus the fraction of that edge.
    double contourPos = 0;

    bool operator==(const CrossRef&) const = default;
};

// In order along the segment from a to b. A segment through a vertex crosses once, and one that only grazes a vertex
// does not cross. Edges count as copper: an end on an edge crosses only if the segment is off the copper next to it.
std::vector<CrossRef> GetIntersections(SYS_Point a, SYS_Point b, const DB_GeomGroup& shape);

namespace CAreaProcessorEx
{

// A point on an edge, or within a few database units of it, is inside.
bool IsPointInsideGroup(SYS_Point point, const DB_GeomGroup& shape);

} // namespace CAreaProcessorEx

namespace SGU
{

enum ePointPlace
{
    POINT_OUTSIDE = 0,
    POINT_INSIDE = 1,
    POINT_ON_BOUNDARY = 2
};

// The convex hull; empty when the vertices enclose nothing.
std::vector<SYS_Point> GetConvexContour(std::span<const SYS_Point> vertices);

// Exact.
ePointPlace PtInPoly(SYS_Point point, std::span<const SYS_Point> polygon);

} // namespace SGU
