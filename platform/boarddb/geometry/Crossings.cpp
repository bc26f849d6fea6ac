#include "boarddb/geometry/Shape.h"

#include <algorithm>
#include <optional>

using namespace boarddb;

namespace
{

// A place where the line through a segment passes from copper to no copper, or back. Edges count as copper.
struct Transition
{
    CrossRef crossing;
    bool entersCopper = false;
    // Which ends of the segment lie on the contour at this place.
    bool atStart = false;
    bool atEnd = false;
};

class TransitionFinder
{
public:
    TransitionFinder(SYS_Point a, SYS_Point b, const DBD_GeomHdr& contour, const Ring& ring)
        : a(a), b(b), contour(contour), ring(ring), isHole((contour.flags & DBD_GeomHdr::kHole) != 0)
    {}

    // On the edge or at its first vertex.
    std::optional<Transition> Find(std::size_t edge) const
    {
        return Side(a, b, ring.At(edge)) == 0 ? AtVertex(edge) : WithinEdge(edge);
    }

private:
    std::optional<Transition> WithinEdge(std::size_t edge) const
    {
        const SYS_Point from = ring.At(edge);
        const SYS_Point to = ring.After(edge);
        if (Side(a, b, from) != -Side(a, b, to))
            return std::nullopt;
        const double place = CrossingPlace(a, b, from, to);
        const double fraction = std::min(CrossingPlace(from, to, a, b), kAlmostOne);
        return Transition{{&contour, place, static_cast<double>(edge) + fraction},
                          (Side(a, b, from) > 0) != isHole,
                          IsNearSegment(a, from, to, kEdgeTolerance),
                          IsNearSegment(b, from, to, kEdgeTolerance)};
    }

    std::optional<Transition> AtVertex(std::size_t index) const
    {
        const SYS_Point vertex = ring.At(index);
        const std::optional<bool> entersCopper = EntersCopperAt(ring.Before(index), vertex, ring.After(index));
        if (!entersCopper)
            return std::nullopt;
        return Transition{
            {&contour, PlaceAlong(vertex, a, b), static_cast<double>(index)}, *entersCopper, vertex == a, vertex == b};
    }

    // For a vertex on the line; nothing when the segment stays on copper there, or only grazes it in passing.
    std::optional<bool> EntersCopperAt(SYS_Point before, SYS_Point vertex, SYS_Point after) const
    {
        const int sideBefore = Side(a, b, before);
        const int sideAfter = Side(a, b, after);
        if (sideBefore * sideAfter < 0)
            return (sideBefore > 0) != isHole;

        // The line touches the corner or follows one of its edges; it is off the copper only beside a convex one.
        if (Side(before, vertex, after) != (isHole ? -1 : 1))
            return std::nullopt;
        if (sideBefore != sideAfter)
            return PlaceAlong(sideBefore == 0 ? before : after, a, b) > PlaceAlong(vertex, a, b);
        return vertex == a || vertex == b ? std::optional(vertex == b) : std::nullopt;
    }

    // Keeps a place on the contour from rounding up to the next edge.
    static constexpr double kAlmostOne = 1 - 1e-9;

    SYS_Point a;
    SYS_Point b;
    const DBD_GeomHdr& contour;
    const Ring& ring;
    bool isHole;
};

bool IsOnTheWay(const Transition& transition)
{
    const double place = transition.crossing.segmentPos;
    return transition.atStart || transition.atEnd || (place >= 0 && place <= 1);
}

// The vertex that the point is a rounding of, or else the point itself.
SYS_Point SnapToVertex(SYS_Point point, const DB_GeomGroup& shape)
{
    const DB_Box window = Grown({point, point}, kEdgeTolerance);
    for (int index : shape.FindContours(window))
    {
        const Ring& ring = shape.GetRings()[index];
        SYS_Point vertex;
        const auto beginsInWindow = [&](std::size_t edge) {
            vertex = ring.At(edge);
            return window.Holds({vertex, vertex});
        };
        if (ring.AnyEdge(window, beginsInWindow))
            return vertex;
    }
    return point;
}

std::vector<Transition> FindTransitions(SYS_Point a, SYS_Point b, const DB_GeomGroup& shape)
{
    std::vector<Transition> transitions;
    if (a == b)
        return transitions;
    const DB_Box window = Grown(BoxOf(a, b), kEdgeTolerance);
    for (int index : shape.FindContours(window))
    {
        const Ring& ring = shape.GetRings()[index];
        const TransitionFinder finder(a, b, shape.GetContours()[index], ring);
        ring.AnyEdge(window, [&](std::size_t edge) {
            if (const std::optional<Transition> found = finder.Find(edge); found && IsOnTheWay(*found))
                transitions.push_back(*found);
            return false;
        });
    }
    std::ranges::stable_sort(transitions, {}, [](const Transition& found) { return found.crossing.segmentPos; });
    return transitions;
}

} // namespace

// An end that lies on an edge counts as copper, to whichever side it was rounded. So all that matters of the
// transitions there is whether the last of them at the start leaves the copper, and the first at the end enters it.
std::vector<CrossRef> GetIntersections(SYS_Point a, SYS_Point b, const DB_GeomGroup& shape)
{
    std::vector<CrossRef> crossings;
    const std::vector<Transition> transitions = FindTransitions(SnapToVertex(a, shape), SnapToVertex(b, shape), shape);
    for (std::size_t i = 0; i < transitions.size(); ++i)
    {
        const Transition& found = transitions[i];
        const bool isLastAtStart = i + 1 == transitions.size() || !transitions[i + 1].atStart;
        const bool isFirstAtEnd = i == 0 || !transitions[i - 1].atEnd;
        if (found.atStart && (found.entersCopper || !isLastAtStart))
            continue;
        if (found.atEnd && (!found.entersCopper || !isFirstAtEnd))
            continue;
        crossings.push_back(found.crossing);
        crossings.back().segmentPos = std::clamp(found.crossing.segmentPos, 0.0, 1.0);
    }
    return crossings;
}
