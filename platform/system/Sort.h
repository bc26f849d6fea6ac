#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The indexes 0 to count - 1 in the order of `compare` (negative: the first goes first). Two elements change
// places only when the comparer says so both ways round, so one that never answers 0 still keeps equal elements
// in order, and one that contradicts itself does no harm.
std::vector<std::size_t> StableOrder(std::size_t count, const std::function<long(std::size_t, std::size_t)>& compare);

// Rearranges the items so that item i is the one that stood at order[i].
template <class Items>
void Reorder(Items& items, const std::vector<std::size_t>& order)
{
    Items reordered;
    for (const std::size_t index : order)
        reordered.push_back(std::move(items[index]));
    items = std::move(reordered);
}

// Sorts by a three-way comparer of two items, with the guarantees of StableOrder.
template <class Item, class Compare>
void StableSort(std::vector<Item>& items, Compare compare)
{
    Reorder(items,
            StableOrder(items.size(), [&](std::size_t a, std::size_t b) { return compare(items[a], items[b]); }));
}
