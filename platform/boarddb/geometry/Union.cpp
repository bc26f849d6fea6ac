#include "boarddb/geometry/Union.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <iterator>

namespace boarddb
{
namespace
{

// Outlines run counter-clockwise and holes clockwise.
using Paths = ClipperLib::Paths;

void AddPath(Paths& paths, std::span<const SYS_Point> vertices, bool isHole)
{
    ClipperLib::Path& path = paths.emplace_back();
    for (SYS_Point vertex : vertices)
        path.emplace_back(vertex.x, vertex.y);
    if (isHole)
        ClipperLib::ReversePath(path);
}

// The points around which the paths wind counter-clockwise more often than clockwise.
Paths Merge(const Paths& paths)
{
    ClipperLib::Clipper clipper;
    Paths merged;
    if (clipper.AddPaths(paths, ClipperLib::ptSubject, true))
        clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftPositive, ClipperLib::pftPositive);
    return merged;
}

// Merged by itself first, or holes that overlap or stick out of the outline would take other copper away too.
void AddShape(Paths& paths, const DB_GeomGroup& shape)
{
    Paths own;
    for (const DBD_GeomHdr& contour : shape.GetContours())
        AddPath(own, contour.vertices, (contour.flags & DBD_GeomHdr::kHole) != 0);
    std::ranges::move(Merge(own), std::back_inserter(paths));
}

Polygon ToPolygon(const ClipperLib::Path& path)
{
    Polygon polygon;
    for (const ClipperLib::IntPoint& point : path)
        polygon.push_back({static_cast<int>(point.X), static_cast<int>(point.Y)});
    return polygon;
}

// Gives each hole to the smallest outline around it. Clipper's own tree of contours takes quadratic time.
std::vector<DB_GeomGroup> Nest(std::vector<Polygon> outlines, std::vector<Polygon> holes)
{
    std::vector<Ring> rings;
    BoxTree tree;
    for (const Polygon& outline : outlines)
        tree.Add(rings.emplace_back(outline).GetBox());

    std::vector<std::vector<Polygon>> holesOf(outlines.size());
    for (Polygon& hole : holes)
    {
        const Ring inner(hole);
        std::vector<int> around = tree.Find(inner.GetBox());
        std::erase_if(around, [&](int index) {
            return rings[index].GetDoubleArea() <= -inner.GetDoubleArea() || !rings[index].Encloses(inner);
        });
        const auto smallest = std::ranges::min_element(around, {}, [&](int i) { return rings[i].GetDoubleArea(); });
        if (smallest != around.end())
            holesOf[*smallest].push_back(std::move(hole));
    }

    std::vector<DB_GeomGroup> pieces;
    for (std::size_t i = 0; i < outlines.size(); ++i)
        pieces.emplace_back(std::move(outlines[i]), std::move(holesOf[i]));
    std::erase_if(pieces, [](const DB_GeomGroup& piece) { return piece.IsEmpty(); });
    return pieces;
}

} // namespace

std::vector<DB_GeomGroup> Unite(std::span<const DB_GeomGroup* const> shapes, std::span<const Polygon> polygons)
{
    Paths paths;
    for (const DB_GeomGroup* shape : shapes)
        AddShape(paths, *shape);
    for (const Polygon& polygon : polygons)
        AddPath(paths, polygon, false);

    std::vector<Polygon> outlines;
    std::vector<Polygon> holes;
    for (const ClipperLib::Path& path : Merge(paths))
        (ClipperLib::Orientation(path) ? outlines : holes).push_back(ToPolygon(path));
    return Nest(std::move(outlines), std::move(holes));
}

} // namespace boarddb
