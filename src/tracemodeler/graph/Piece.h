#pragma once

#include "host/HighSpeed.h"
#include "tracemodeler/graph/Node.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// The metal that lies right over or under a piece of a trace.
struct cTMCover
{
    // Invalid for a plane layer without areas, and where there is no metal.
    ODB_DRCMetalArea area;
    // How many layers away it lies.
    int depth = INT_MAX;
};

// One piece of a trace, or one strip of a metal area, along a trace edge.
class cSegmet final : public cTMIndexOwner
{
public:
    enum eDirection
    {
        DIRECTION_VERTICAL = 0,
        DIRECTION_HORIZONTAL = 1,
        DIRECTION_DIAGONAL = 2,
        DIRECTION_OTHER = 3
    };

    cSegmet(const ODB_DRCPath& trace, const SegmentCoord& segment, SYS_Point a, SYS_Point b);
    // A strip of a plane layer without areas has an invalid handle.
    cSegmet(const ODB_DRCMetalArea& area, SYS_Point a, SYS_Point b);
    // The copy is not filed in the index.
    cSegmet(const cSegmet& source);

    static void* operator new(std::size_t size);
    static void operator delete(void* element);

    void SetEnds(SYS_Point a, SYS_Point b);
    // The piece moves to its nodes.
    void SetNodes(cTMNode& a, cTMNode& b);
    void ReplaceNode(const cTMNode& old, cTMNode& replacement);
    void FileIn(cTMSpatialIndex& index);

    // In database units.
    int GetHalfWidth() const { return ToUnits(width * 0.5); }
    // Whether the other's centre line lies within this one's width, whatever their layers.
    bool Covers(const cSegmet& other) const { return std::abs(offset - other.offset) < GetHalfWidth(); }

    cTMNode* nodeA = nullptr;
    cTMNode* nodeB = nullptr;
    // The smaller end first.
    SYS_Point first;
    SYS_Point second;
    // In metres. A negative width marks a strip that is assumed to be a total plane.
    double width = 0;
    double length = 0;
    int layer = 0;
    ODB_DRCPath trace;
    // The segment of the trace from which the piece was cut.
    SegmentCoord segment;
    // By eSide, for a piece of an own trace. The strips of its edge cannot tell: they blend what lies around all
    // the edge's traces.
    std::array<cTMCover, 2> covers;
    ODB_DRCMetalArea area;
    // In database units, to the left of the line of the edge's first trace piece.
    int offset = 0;
    eDirection direction = DIRECTION_VERTICAL;
    double slope = 0;

private:
    void Classify();

    std::optional<cTMSegmentItem> indexItem;
};

using cTMPieces = std::vector<std::unique_ptr<cSegmet>>;
