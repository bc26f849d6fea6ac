/*
 * Brings the contours of a shape into a common form and tests points against them. Contours, rings
 * and tree entries are added in the same order, so one index serves all three.
 */
#include "boarddb/geometry/Shape.h"

#include <algorithm>

using namespace boarddb;

DB_GeomGroup::DB_GeomGroup(Polygon outline, std::vector<Polygon> holes)
{
    if (!AddContour(std::move(outline), 0))
        return;
    for (Polygon& hole : holes)
        AddContour(std::move(hole), DBD_GeomHdr::kHole);
    // Rings only refer to the vertices, so they are made once the list of contours has stopped
    // growing.
    for (const DBD_GeomHdr& contour : contours)
        tree.Add(rings.emplace_back(contour.vertices).GetBox());
}

bool DB_GeomGroup::AddContour(Polygon vertices, int flags)
{
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    // A contour given as A A B C A ends up as A B C.
    if (vertices.size() > 1 && vertices.back() == vertices.front())
        vertices.pop_back();
    if (vertices.size() < 3)
        return false;
    // The first vertex keeps its place when the direction turns.
    if (DoubleArea(vertices) < 0)
        std::reverse(vertices.begin() + 1, vertices.end());
    contours.push_back({std::move(vertices), flags});
    return true;
}

bool DB_GeomGroup::Contains(SYS_Point point) const
{
    if (IsEmpty() || !(rings[0].Surrounds(point) || rings[0].HasEdgeAt(point)))
        return false;
    // A point on the edge of a hole still counts as copper.
    const auto isHoleAround = [&](int index) {
        return index > 0 && rings[index].Surrounds(point) && !rings[index].HasEdgeAt(point);
    };
    return std::ranges::none_of(FindContours({point, point}), isHoleAround);
}

std::span<const DBD_GeomHdr> GetContours(const DB_GeomGroup& shape)
{
    return shape.GetContours();
}

bool CAreaProcessorEx::IsPointInsideGroup(SYS_Point point, const DB_GeomGroup& shape)
{
    return shape.Contains(point);
}
