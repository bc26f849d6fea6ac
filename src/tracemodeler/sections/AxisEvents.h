#pragma once

#include "tracemodeler/sections/CoupledGroup.h"

#include <span>
#include <vector>

enum eAxisEventType
{
    EVENT_END = -1,
    EVENT_START = 1
};

// Where a member of a group begins or ends.
struct AxisEvent
{
    // 0 at the start of the group's axis, 1 at its end.
    double position = 0;
    eAxisEventType type = EVENT_START;
    int member = 0;
    // The same place on the member's segment.
    double segmentParam = 0;

    auto operator<=>(const AxisEvent&) const = default;
};

// A start and an end for each member that lies along the axis, in the members' order.
std::vector<AxisEvent> MakeAxisEvents(const cTMContext& context, const cTMSegment& axis,
                                      std::span<const GroupMember> members);

// Sorts the events, and gives one position to those that lie within about `tolerance` of each other or of an
// end of the axis.
void NormalizeAxisEvents(std::vector<AxisEvent>& events, double tolerance);
