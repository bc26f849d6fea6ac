/*
 * Finds the boxes that meet a window, by a plain scan for up to 16 boxes and by an R-tree beyond
 * that. Add drops the tree and the next larger search builds it anew from all boxes. Find may thus
 * write to the object although it is const, so threads that share one must take turns.
 */
#include "boarddb/geometry/BoxTree.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>

namespace boarddb
{
namespace
{

namespace geometry = boost::geometry;

// Doubles hold every int exactly, and the tree's sums of them cannot overflow.
using Point = geometry::model::point<double, 2, geometry::cs::cartesian>;
using Box = geometry::model::box<Point>;
using Entry = std::pair<Box, int>;

constexpr std::size_t kNodeSize = 16;

Box ToBox(const DB_Box& box)
{
    return {Point(box.min.x, box.min.y), Point(box.max.x, box.max.y)};
}

std::vector<Entry> ToEntries(const std::vector<DB_Box>& boxes)
{
    std::vector<Entry> entries;
    entries.reserve(boxes.size());
    // The size before the insertion is the index of the box: 0, 1, 2 and so on.
    for (const DB_Box& box : boxes)
        entries.emplace_back(ToBox(box), entries.size());
    return entries;
}

} // namespace

struct BoxTree::Packed : geometry::index::rtree<Entry, geometry::index::linear<kNodeSize>>
{
    using rtree::rtree;
};

// Defined here because the unique_ptr can destroy a Packed only where that type is complete.
BoxTree::BoxTree() = default;
BoxTree::~BoxTree() = default;
BoxTree::BoxTree(BoxTree&&) noexcept = default;
BoxTree& BoxTree::operator=(BoxTree&&) noexcept = default;

void BoxTree::Add(const DB_Box& box)
{
    boxes.push_back(box);
    packed.reset();
}

std::vector<int> BoxTree::Find(const DB_Box& window) const
{
    std::vector<int> found;
    if (boxes.size() <= kNodeSize)
    {
        for (int index = 0; index < std::ssize(boxes); ++index)
            if (boxes[index].Meets(window))
                found.push_back(index);
        return found;
    }

    if (!packed)
        packed = std::make_unique<Packed>(ToEntries(boxes));
    const auto keep = [&](const Entry& entry) { found.push_back(entry.second); };
    packed->query(geometry::index::intersects(ToBox(window)), boost::make_function_output_iterator(keep));
    // The tree yields hits in its own order; sorting restores the order of adding.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace boarddb
