/*
 * Keeps the pieces in a pool, puts their two ends in order, and derives direction and slope
 * whenever the ends are set. The index item holds its own copy of the ends, so a piece that moves
 * stays filed under its old box until FileIn is called again.
 */
#include "tracemodeler/graph/Piece.h"

#include "tracemodeler/graph/Pool.h"

#include <algorithm>

namespace
{

cTMPool pool(sizeof(cSegmet), cTMPool::kNominalCount, "cSegmet");

} // namespace

cSegmet::cSegmet(const ODB_DRCPath& trace, const SegmentCoord& segment, SYS_Point a, SYS_Point b)
    : cTMIndexOwner{OWNER_TRACE_PIECE}, trace(trace), segment(segment)
{
    SetEnds(a, b);
}

cSegmet::cSegmet(const ODB_DRCMetalArea& area, SYS_Point a, SYS_Point b) : cTMIndexOwner{OWNER_AREA_PIECE}, area(area)
{
    SetEnds(a, b);
}

// The index item is left out, since it points back to its own piece and is linked into a list.
cSegmet::cSegmet(const cSegmet& source)
    : cTMIndexOwner{source.kind}, nodeA(source.nodeA), nodeB(source.nodeB), first(source.first), second(source.second),
      width(source.width), length(source.length), layer(source.layer), trace(source.trace), segment(source.segment),
      covers(source.covers), area(source.area), offset(source.offset), direction(source.direction), slope(source.slope)
{}

void* cSegmet::operator new(std::size_t)
{
    return pool.Alloc();
}

void cSegmet::operator delete(void* element)
{
    pool.Free(element);
}

void cSegmet::SetEnds(SYS_Point a, SYS_Point b)
{
    first = std::min(a, b);
    second = std::max(a, b);
    Classify();
}

void cSegmet::SetNodes(cTMNode& a, cTMNode& b)
{
    const bool inOrder = a.position <= b.position;
    nodeA = inOrder ? &a : &b;
    nodeB = inOrder ? &b : &a;
    SetEnds(a.position, b.position);
}

void cSegmet::ReplaceNode(const cTMNode& old, cTMNode& replacement)
{
    if (nodeA == &old)
    {
        nodeA = &replacement;
        first = replacement.position;
    }
    if (nodeB == &old)
    {
        nodeB = &replacement;
        second = replacement.position;
    }
}

void cSegmet::FileIn(cTMSpatialIndex& index)
{
    // Emplacing first destroys an earlier item, which takes itself out of its list.
    index.Insert(indexItem.emplace(this, first, second, layer));
}

// A vertical piece gets slope 0 just as a horizontal one does, so only the direction tells them
// apart. From (0, 0) to (5, -5), dx is 5 and the slope -1, which is diagonal.
void cSegmet::Classify()
{
    const auto [dx, dy] = second - first;
    slope = dx == 0 ? 0 : static_cast<double>(dy) / dx;
    if (dx == 0)
        direction = DIRECTION_VERTICAL;
    else if (dy == 0)
        direction = DIRECTION_HORIZONTAL;
    else
        direction = dx == std::abs(dy) ? DIRECTION_DIAGONAL : DIRECTION_OTHER;
}
