#pragma once

#include "boarddb/geometry/BoxTree.h"
#include "boarddb/geometry/Ring.h"
#include "host/Geometry.h"

#include <vector>

namespace boarddb
{
using Polygon = std::vector<SYS_Point>;
}

// Contour 0 is the outline and the others are its holes. All run counter-clockwise, and no vertex repeats the one
// before it. A contour that is left with fewer than three is dropped; with the outline go all of them.
class DB_GeomGroup
{
public:
    DB_GeomGroup() = default;
    DB_GeomGroup(boarddb::Polygon outline, std::vector<boarddb::Polygon> holes);

    bool IsEmpty() const { return contours.empty(); }
    // Of a shape that is not empty.
    const DB_Box& GetBox() const { return rings.front().GetBox(); }

    std::span<const DBD_GeomHdr> GetContours() const { return contours; }
    // One for each contour.
    std::span<const boarddb::Ring> GetRings() const { return rings; }
    // The indexes of the contours whose boxes meet the window, ascending.
    std::vector<int> FindContours(const DB_Box& window) const { return tree.Find(window); }

    bool Contains(SYS_Point point) const;

private:
    bool AddContour(boarddb::Polygon vertices, int flags);

    std::vector<DBD_GeomHdr> contours;
    std::vector<boarddb::Ring> rings;
    boarddb::BoxTree tree;
};
