/*
 * Projects the members of a group onto its axis, as starts and ends between 0 and 1, and evens out
 * positions that nearly agree. NormalizeAxisEvents relies on that range, to which MakeAxisEvents
 * has cut the positions.
 */
#include "tracemodeler/sections/AxisEvents.h"

#include <algorithm>
#include <iterator>

namespace
{

void SnapToEnds(std::span<AxisEvent> events, double tolerance)
{
    for (AxisEvent& event : events)
    {
        if (std::abs(event.position) <= tolerance)
            event.position = 0;
        else if (std::abs(event.position - 1) <= tolerance)
            event.position = 1;
    }
}

void JoinClusters(std::span<AxisEvent> events, double clusterWidth)
{
    while (!events.empty())
    {
        const double first = events.front().position;
        double sum = first;
        std::size_t count = 1;
        // The distance is taken from the cluster's first event, so a chain of close events cannot
        // stretch it. With a width of 0.002, 0.3 and 0.3015 both become 0.30075, while 0.303
        // begins the next cluster.
        for (; count < events.size() && events[count].position - first < clusterWidth; ++count)
            sum += events[count].position;
        for (AxisEvent& event : events.first(count))
            event.position = sum / count;
        events = events.subspan(count);
    }
}

} // namespace

std::vector<AxisEvent> MakeAxisEvents(const cTMContext& context, const cTMSegment& axis,
                                      std::span<const GroupMember> members)
{
    std::vector<AxisEvent> events;
    events.reserve(2 * members.size());
    for (int index = 0; index < std::ssize(members); ++index)
    {
        const cTMLine line = context.segments[members[index].segment].points.Line();
        const double scale = axis.Direction().Dot(line.direction);
        // A segment at right angles to the axis has no place along it, and would cause a division
        // by zero.
        if (scale == 0)
            continue;

        // Each end is carried to the axis along the normal of its own segment.
        const auto eventAt = [&](double t, eAxisEventType type) {
            return AxisEvent{cTMVector::Between(axis.start, line.PointAt(t)).Dot(line.direction) / scale, type, index,
                             t};
        };
        const cTMRange range = members[index].range;
        // For a segment that runs against the axis the range is swapped, so that its start still
        // comes first. On an axis from (0, 0) to (100, 0), a whole segment from (20, 10) to (60,
        // 10) gives 0.2 and 0.6.
        AxisEvent start = eventAt(scale > 0 ? range.start : range.end, EVENT_START);
        AxisEvent end = eventAt(scale > 0 ? range.end : range.start, EVENT_END);
        if (start.position >= 1 || end.position <= 0)
            continue;
        start.position = std::max(start.position, 0.0);
        end.position = std::min(end.position, 1.0);
        events.insert(events.end(), {start, end});
    }
    return events;
}

void NormalizeAxisEvents(std::vector<AxisEvent>& events, double tolerance)
{
    // Snapping comes first, so that events at the ends of the axis are exactly 0 or 1 and stay out
    // of the averaging.
    SnapToEnds(events, tolerance);
    std::sort(events.begin(), events.end());
    const auto isAtStart = [](const AxisEvent& event) { return event.position == 0; };
    const auto isAtEnd = [](const AxisEvent& event) { return event.position == 1; };
    const auto first = std::find_if_not(events.begin(), events.end(), isAtStart);
    const auto last = std::find_if(first, events.end(), isAtEnd);
    JoinClusters({first, last}, 2 * tolerance);
    // Events that now share a position need a new order by type, which puts ends before starts.
    std::sort(first, last);
}
