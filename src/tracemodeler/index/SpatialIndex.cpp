/*
 * Files items in linked lists, one for each pair of x and y bins in use, and walks the lists that
 * a window can touch. Boxes are compared in x and y alone, so a Visit that cares about the layer
 * must check it itself. A false from Visit passes up through all the loops and ends the walk.
 */
#include "tracemodeler/index/SpatialIndex.h"

namespace
{

std::span<const cTMAxisBins::Level> LevelsToSearch(const cTMAxisBins& axis, const cTMIndexQuery& window)
{
    return window.wantsOnlyPoints ? axis.GetLevels().first(1) : axis.GetLevels();
}

} // namespace

// Unlinking through `back` needs neither the index nor a search. The list's map entry stays
// behind, with a null head if this was the last item.
cTMIndexItem::~cTMIndexItem()
{
    if (back)
        *back = next;
    if (next)
        next->back = back;
}

void cTMIndexItem::LinkInto(cTMIndexItem*& head)
{
    next = head;
    // The head is a value in an unordered_map, whose elements stay where they are on a rehash, so
    // this pointer remains valid as lists are added.
    back = &head;
    if (next)
        next->back = &next;
    head = this;
}

void cTMSpatialIndex::Insert(cTMIndexItem& item)
{
    const std::int64_t xBin = xBins.FindBin(item.first.x, item.second.x);
    const std::int64_t yBin = yBins.FindBin(item.first.y, item.second.y);
    item.LinkInto(lists[ListOf(xBin, yBin)]);
}

bool cTMSpatialIndex::Query(cTMIndexQuery& window) const
{
    for (const cTMAxisBins::Level& level : LevelsToSearch(xBins, window))
    {
        const auto [first, last] = xBins.GetLevelRange(level, window.min.x, window.max.x);
        for (std::int64_t xBin = first; xBin <= last; ++xBin)
            if (!QueryColumn(xBin, window))
                return false;
    }
    return true;
}

std::uint64_t cTMSpatialIndex::ListOf(std::int64_t xBin, std::int64_t yBin) const
{
    // The stride is the number of y bins, so no two pairs share a key: with 10 of them, (3, 4)
    // gives 34.
    return xBin * rowStride + yBin;
}

bool cTMSpatialIndex::QueryColumn(std::int64_t xBin, cTMIndexQuery& window) const
{
    for (const cTMAxisBins::Level& level : LevelsToSearch(yBins, window))
    {
        const auto [first, last] = yBins.GetLevelRange(level, window.min.y, window.max.y);
        for (std::int64_t yBin = first; yBin <= last; ++yBin)
            if (!QueryList(ListOf(xBin, yBin), window))
                return false;
    }
    return true;
}

bool cTMSpatialIndex::QueryList(std::uint64_t list, cTMIndexQuery& window) const
{
    const auto head = lists.find(list);
    if (head == lists.end())
        return true;
    // `next` is read after Visit returns, so Visit must not destroy the item it is given.
    for (const cTMIndexItem* item = head->second; item; item = item->next)
    {
        const bool meetsWindow = window.min.x <= item->second.x && window.max.x >= item->first.x &&
                                 window.min.y <= item->second.y && window.max.y >= item->first.y;
        if (item->owner && meetsWindow && !window.Visit(*item))
            return false;
    }
    return true;
}
