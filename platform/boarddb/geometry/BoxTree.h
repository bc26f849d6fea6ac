#pragma once

#include "host/Geometry.h"

#include <memory>
#include <vector>

namespace boarddb
{

// Finds boxes by place. Its R-tree is packed at the first search after a box was added, so add them in batches.
class BoxTree
{
public:
    BoxTree();
    ~BoxTree();
    BoxTree(BoxTree&&) noexcept;
    BoxTree& operator=(BoxTree&&) noexcept;

    void Add(const DB_Box& box);

    // The boxes that meet the window, by the order in which they were added, ascending.
    std::vector<int> Find(const DB_Box& window) const;

private:
    struct Packed;

    std::vector<DB_Box> boxes;
    mutable std::unique_ptr<Packed> packed;
};

// Things that lie somewhere.
template <class Item>
class SpatialList
{
public:
    void Add(Item* item, const DB_Box& box)
    {
        items.push_back(item);
        tree.Add(box);
    }

    // In the order in which they were added.
    std::vector<Item*> Find(const DB_Box& window) const
    {
        const std::vector<int> indexes = tree.Find(window);
        std::vector<Item*> found;
        found.reserve(indexes.size());
        for (int index : indexes)
            found.push_back(items[index]);
        return found;
    }

private:
    std::vector<Item*> items;
    BoxTree tree;
};

} // namespace boarddb
