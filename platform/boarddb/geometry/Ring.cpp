/*
 * Puts a tree of boxes over the edges of a ring and answers questions by searching it. The
 * constructor builds the tree from the edges up, and the queries hand AnyEdge a window and a test.
 * A test that answers true ends the search, so one that has to see every edge in the window
 * answers false.
 */
#include "boarddb/geometry/Ring.h"

namespace boarddb
{
namespace
{

template <class BoxAt>
std::vector<DB_Box> GroupBoxes(std::size_t count, std::size_t groupSize, BoxAt boxAt)
{
    std::vector<DB_Box> groups;
    for (std::size_t i = 0; i < count; ++i)
    {
        // The last group may hold fewer than the others.
        if (i % groupSize == 0)
            groups.push_back(boxAt(i));
        else
            groups.back() = United(groups.back(), boxAt(i));
    }
    return groups;
}

} // namespace

Ring::Ring(std::span<const SYS_Point> vertices)
    : vertices(vertices), box(BoxOf(vertices)), doubleArea(DoubleArea(vertices))
{
    // 100 edges give a level of 13 boxes, then one of 2. Up to 8 edges need no level at all.
    for (std::size_t count = vertices.size(); count > kFanOut; count = levels.back().size())
    {
        const auto boxAt = [this](std::size_t i) { return levels.empty() ? EdgeBox(i) : levels.back()[i]; };
        levels.push_back(GroupBoxes(count, kFanOut, boxAt));
    }
}

std::optional<std::pair<std::size_t, std::size_t>> Ring::FindCrossing() const
{
    for (std::size_t first = 0; first < vertices.size(); ++first)
    {
        const SYS_Point a = At(first);
        const SYS_Point b = After(first);
        std::size_t second = 0;
        const auto crosses = [&](std::size_t edge) {
            // Noted before the test, so that it names the crossing edge when the search stops.
            second = edge;
            // Looking only at later edges meets each pair once.
            return edge > first && SegmentsCross(a, b, At(edge), After(edge));
        };
        if (AnyEdge(BoxOf(a, b), crosses))
            return std::pair{first, second};
    }
    return std::nullopt;
}

bool Ring::Surrounds(SYS_Point point) const
{
    if (!box.Holds({point, point}))
        return false;
    int winding = 0;
    // The window is a ray to the right, as only edges on that side add to the winding.
    AnyEdge({point, {box.max.x, point.y}}, [&](std::size_t edge) {
        winding += Winding(point, At(edge), After(edge));
        return false;
    });
    return winding != 0;
}

bool Ring::HasEdgeAt(SYS_Point point) const
{
    return AnyEdge(Grown({point, point}, kEdgeTolerance),
                   [&](std::size_t edge) { return IsNearSegment(point, At(edge), After(edge), kEdgeTolerance); });
}

bool Ring::Meets(const DB_Box& window) const
{
    // If no edge meets the window, it lies wholly inside or outside, and one corner decides.
    return window.Holds(box) ||
           AnyEdge(window, [&](std::size_t edge) { return SegmentMeetsBox(At(edge), After(edge), window); }) ||
           Surrounds(window.min);
}

bool Ring::Encloses(const Ring& other) const
{
    if (!Grown(box, kEdgeTolerance).Holds(other.box))
        return false;
    // A vertex at an edge could get either answer, so the first one clear of the edges decides.
    // With none clear, the ring counts as enclosed.
    for (SYS_Point vertex : other.vertices)
        if (!HasEdgeAt(vertex))
            return Surrounds(vertex);
    return true;
}

} // namespace boarddb
