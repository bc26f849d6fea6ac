#include "boarddb/IndexStep.h"

#include "boarddb/geometry/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace boarddb
{

namespace
{

constexpr std::int64_t kCoarsestCellsPerSide = 64;
// The finest levels of the modeler's grid hold at most so many cells along a side.
constexpr std::int64_t kFinestCellsPerSide = 32767;
// A few segments to a cell are quicker than one: fewer lists, and fewer of them to visit.
constexpr double kSegmentsPerCell = 4;

std::int64_t Side(const DB_Box& box)
{
    return std::max(std::int64_t{box.max.x} - box.min.x, std::int64_t{box.max.y} - box.min.y);
}

double SquaredLength(const SegmentCoord& ends)
{
    const double dx = static_cast<double>(ends.second.x) - ends.first.x;
    const double dy = static_cast<double>(ends.second.y) - ends.first.y;
    return dx * dx + dy * dy;
}

// Of the segments, the median length, or the room that each has to itself, whichever is shorter: the side of a square
// where they spread over an area, and a length where they run along a line.
std::optional<double> SegmentScale(const Store& store)
{
    std::vector<double> squaredLengths;
    std::optional<DB_Box> extent;
    for (const Segment* segment : store.segments)
    {
        squaredLengths.push_back(SquaredLength(segment->ends));
        const DB_Box box = BoxOf(segment->ends.first, segment->ends.second);
        extent = United(extent.value_or(box), box);
    }
    if (squaredLengths.empty())
        return std::nullopt;
    const auto middle = squaredLengths.begin() + std::ssize(squaredLengths) / 2;
    std::nth_element(squaredLengths.begin(), middle, squaredLengths.end());
    const double count = static_cast<double>(squaredLengths.size());
    const double width = static_cast<double>(extent->max.x) - extent->min.x;
    const double height = static_cast<double>(extent->max.y) - extent->min.y;
    const double room = std::max(std::sqrt(width * height / count), std::max(width, height) / count);
    return std::min(std::sqrt(*middle), room);
}

} // namespace

int IndexStep(const Store& store)
{
    const std::int64_t side = store.extent ? Side(*store.extent) : 0;
    const std::int64_t coarsest = side / kCoarsestCellsPerSide + 1;
    const std::int64_t finest = side / kFinestCellsPerSide + 1;
    const std::optional<double> scale = SegmentScale(store);
    if (!scale)
        return static_cast<int>(coarsest);
    return static_cast<int>(std::clamp(static_cast<std::int64_t>(*scale * kSegmentsPerCell), finest, coarsest));
}

} // namespace boarddb
