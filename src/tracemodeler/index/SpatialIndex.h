#pragma once

#include "system/Point.h"
#include "tracemodeler/index/AxisBins.h"

#include <cstdint>
#include <unordered_map>

// What an index item stands for.
struct cTMIndexOwner
{
    enum eKind
    {
        OWNER_NODE = 1,
        OWNER_TRACE_PIECE = 2,
        OWNER_AREA_PIECE = 3
    };

    const eKind kind;
};

// The entry of one record in the index. It belongs to the record, and leaves the index when it goes.
class cTMIndexItem
{
public:
    cTMIndexItem(cTMIndexOwner* owner, SYS_Point first, SYS_Point second, int layer)
        : first(first), second(second), layer(layer == kNoLayer ? 0 : layer), owner(owner)
    {}
    ~cTMIndexItem();

    cTMIndexItem(const cTMIndexItem&) = delete;
    cTMIndexItem& operator=(const cTMIndexItem&) = delete;

    int GetLayer() const { return layer; }
    cTMIndexOwner* GetOwner() const { return owner; }

private:
    friend class cTMSpatialIndex;

    static constexpr int kNoLayer = 255;

    void LinkInto(cTMIndexItem*& head);

    SYS_Point first;
    SYS_Point second;
    cTMIndexItem* next = nullptr;
    int layer;
    cTMIndexOwner* owner;
    // The pointer that points to this item: the list's head or its predecessor's `next`. Null until it is filed.
    cTMIndexItem** back = nullptr;
};

class cTMNodeItem final : public cTMIndexItem
{
public:
    cTMNodeItem(cTMIndexOwner* node, SYS_Point position, int layer) : cTMIndexItem(node, position, position, layer) {}
};

// Its box is given by the two ends of a piece, as they are.
class cTMSegmentItem final : public cTMIndexItem
{
public:
    using cTMIndexItem::cTMIndexItem;
};

// A window, edges included, and what to do with the items that meet it.
class cTMIndexQuery
{
public:
    // False ends the walk.
    virtual bool Visit(const cTMIndexItem& item) = 0;

    SYS_Point min;
    SYS_Point max;
    // Points are all filed in the finest bins, so a search for nothing else can skip the other levels.
    bool wantsOnlyPoints = false;

protected:
    cTMIndexQuery(SYS_Point min, SYS_Point max) : min(min), max(max) {}
    ~cTMIndexQuery() = default;
};

// Files each item in the smallest pair of bins that holds it. It must outlive its items.
class cTMSpatialIndex
{
public:
    // The step is the size of a cell, and positive.
    cTMSpatialIndex(SYS_Point min, SYS_Point max, int step)
        : xBins(min.x, max.x, step), yBins(min.y, max.y, step), rowStride(yBins.GetTotalBins())
    {}

    cTMSpatialIndex(const cTMSpatialIndex&) = delete;
    cTMSpatialIndex& operator=(const cTMSpatialIndex&) = delete;

    void Insert(cTMIndexItem& item);
    // False when the window ended the walk.
    bool Query(cTMIndexQuery& window) const;

private:
    std::uint64_t ListOf(std::int64_t xBin, std::int64_t yBin) const;
    bool QueryColumn(std::int64_t xBin, cTMIndexQuery& window) const;
    bool QueryList(std::uint64_t list, cTMIndexQuery& window) const;

    cTMAxisBins xBins;
    cTMAxisBins yBins;
    std::uint64_t rowStride;
    // Only the lists in use: an index is made for every net, and must not cost in proportion to the board.
    std::unordered_map<std::uint64_t, cTMIndexItem*> lists;
};
