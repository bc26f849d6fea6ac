/*
 * Prepares a group of coupled trace pieces and cuts it into slices along a common axis.
 * CollapseMembers relies on the sorted order and belongs before AddStrips: it compares segments
 * only, and the strips of one segment would be joined with each other. ComputeAxis must run before
 * MakeSections, which measures all events along the axis it sets.
 */
#include "tracemodeler/sections/CoupledGroup.h"

#include "tracemodeler/sections/AxisEvents.h"
#include "tracemodeler/sections/SliceBuilder.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <numeric>
#include <tuple>

namespace
{

constexpr int kHalfTurn = 180;

// The angle, turned by a half turn if that brings it within a quarter turn of `near`.
template <class Angle>
Angle AlignedWith(Angle near, Angle angle, Angle halfTurn)
{
    // In degrees, 170 near 10 is 160 away and becomes -10, while 5 near 170 becomes 185.
    if (angle - near > halfTurn / 2)
        return angle - halfTurn;
    return angle - near < -halfTurn / 2 ? angle + halfTurn : angle;
}

// Runs through the segments' centre in their mean direction, both weighted by length, and spans them all.
cTMSegment MeanAxis(const std::vector<cTMSegmentRef>& segments)
{
    double length = 0;
    double angleSum = 0;
    cTMVector centre;
    for (const cTMSegmentRef& segment : segments)
    {
        const double weight = segment.GetLength();
        const double angle = segment.GetAngle();
        // Each angle is aligned with the mean so far. Equal lengths at 179 and 1 degrees count as
        // 179 and 181 and give 180; without this they would give 90, across both.
        angleSum += weight * (length == 0 ? angle : AlignedWith(angleSum / length, angle, std::numbers::pi));
        length += weight;
        centre.x += weight * std::midpoint<double>(segment.GetStart().x, segment.GetEnd().x);
        centre.y += weight * std::midpoint<double>(segment.GetStart().y, segment.GetEnd().y);
    }
    centre = {centre.x / length, centre.y / length};
    const cTMVector unit{std::cos(angleSum / length), std::sin(angleSum / length)};

    cTMRange extent{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const cTMSegmentRef& segment : segments)
    {
        const cTMVector direction = segment.GetPoints().Direction();
        // For a segment almost at right angles to the axis, the division below would throw the
        // extent far out.
        if (std::abs(unit.Dot(direction)) <= kGeometryTolerance * direction.Length())
            continue;
        for (const SYS_Point end : {segment.GetStart(), segment.GetEnd()})
        {
            // Carries the end to the axis along the normal of its own segment, as MakeAxisEvents
            // does, so the axis reaches as far as the events of these segments.
            const double t = cTMVector{end.x - centre.x, end.y - centre.y}.Dot(direction) / unit.Dot(direction);
            extent = {std::min(extent.start, t), std::max(extent.end, t)};
        }
    }
    const auto pointAt = [&](double t) -> SYS_Point {
        return {RoundToInt(centre.x + t * unit.x), RoundToInt(centre.y + t * unit.y)};
    };
    return {pointAt(extent.start), pointAt(extent.end)};
}

} // namespace

bool GroupMemberLess(const GroupMember& a, const GroupMember& b)
{
    const auto key = [](const GroupMember& member) {
        return std::tuple(member.kind, member.kind == LINK_SEGMENT ? member.segment : member.strip, member.range);
    };
    return key(a) < key(b);
}

CoupledGroup::CoupledGroup(cTMContext& context, std::vector<GroupMember> members)
    : context(&context), members(std::move(members))
{
    std::sort(this->members.begin(), this->members.end(), GroupMemberLess);
}

void CoupledGroup::CollapseMembers()
{
    std::size_t count = 0;
    // Compacts in place, as the write position never passes the member being read. Ranges 0 to 0.3
    // and 0.5 to 0.8 of one segment become 0 to 0.8, gap included. The larger end is kept because
    // a range may enclose the next one.
    for (const GroupMember& member : members)
    {
        if (count > 0 && members[count - 1].segment == member.segment)
            members[count - 1].range.end = std::max(members[count - 1].range.end, member.range.end);
        else
            members[count++] = member;
    }
    members.resize(count);
}

// In whole degrees, each within a quarter turn of the first.
std::vector<int> CoupledGroup::GetDirections() const
{
    std::vector<int> directions;
    for (const GroupMember& member : members)
    {
        const int degrees = RoundToInt(SegmentOf(member).GetAngle() * (kHalfTurn / std::numbers::pi));
        // A line has no sense of direction here: -90 and 90 degrees both give 90, and 180 gives 0.
        const int direction = (degrees + kHalfTurn) % kHalfTurn;
        directions.push_back(directions.empty() ? direction : AlignedWith(directions.front(), direction, kHalfTurn));
    }
    return directions;
}

std::vector<CoupledGroup> CoupledGroup::SplitByDirection(int room)
{
    if (members.size() < 2)
        return {};
    const std::vector<int> directions = GetDirections();
    const auto [lowest, highest] = std::minmax_element(directions.begin(), directions.end());
    const int spread = *highest - *lowest;
    const int maxAngle = std::max(context->maxAngle, 1);
    // Rounds up: a spread of 50 with a maximum of 20 gives 49 / 20 + 1 = 3 bins, which takes room
    // for two more groups.
    const int binCount = (spread - 1) / maxAngle + 1;
    // A spread of 0 can make binCount 0, so this test must stay ahead of the division by it.
    if (spread <= maxAngle || binCount - 1 > room)
        return {};

    // For the spread of 50 in 3 bins the width is 17, so the bins take 0 to 16, 17 to 33 and 34 to
    // 50 degrees above the lowest.
    const int binWidth = spread / binCount + 1;
    std::vector<CoupledGroup> bins(spread / binWidth + 1, CoupledGroup(*context, {}));
    for (std::size_t i = 0; i < members.size(); ++i)
        bins[(directions[i] - *lowest) / binWidth].members.push_back(members[i]);
    // Bins without an own segment are emptied but not removed, so this group and the returned ones
    // may end up with no members.
    for (CoupledGroup& bin : bins)
        bin.ClearUnlessOwn();
    members = std::move(bins.front().members);
    bins.erase(bins.begin());
    return bins;
}

void CoupledGroup::ClearUnlessOwn()
{
    if (std::none_of(members.begin(), members.end(), [this](const auto& member) { return SegmentOf(member).IsOwn(); }))
        members.clear();
}

// The group must have a member. Own segments alone guide the axis if there are any, and a single
// one lends it its exact ends, without the rounding in MeanAxis.
void CoupledGroup::ComputeAxis()
{
    // Own segments have the lowest indexes, so they come first.
    const bool hasOwn = SegmentOf(members.front()).IsOwn();
    std::vector<cTMSegmentRef> guides;
    for (const GroupMember& member : members)
    {
        if (SegmentOf(member).IsOwn() == hasOwn)
            guides.push_back(SegmentOf(member));
    }
    axis = hasOwn && guides.size() == 1 ? guides.front().GetPoints() : MeanAxis(guides);

    if (members.size() > 1)
    {
        // Pieces that are too short are dropped only after the axis is set, so they still have a
        // say in it. A lone member stays, however short.
        std::erase_if(members, [this](const GroupMember& member) {
            return SegmentOf(member).GetLength() * member.range.Length() < context->tenthMil;
        });
    }
}

void CoupledGroup::AddStrips()
{
    // The count is fixed beforehand, so that the loop does not run on into the strips it appends.
    const std::size_t pieceCount = members.size();
    for (std::size_t i = 0; i < pieceCount; ++i)
    {
        const cTMSegmentRef segment = SegmentOf(members[i]);
        for (cTMStripRef strip(*context); segment.IsOwn() && segment.NextStrip(strip);)
            members.push_back({LINK_STRIP, segment.GetIndex(), strip.GetIndex(), {strip.GetStart(), strip.GetEnd()}});
    }
}

void CoupledGroup::MakeSections() const
{
    std::vector<AxisEvent> events = MakeAxisEvents(*context, axis, members);
    // The two events of a single member are already in order. The tolerance is a fraction of the
    // axis: a tenthMil of 10 on an axis 2000 long gives 0.005.
    if (events.size() > 2)
        NormalizeAxisEvents(events, context->tenthMil / axis.Length());
    SliceBuilder(*context, axis, members).BuildSlices(events);
}
