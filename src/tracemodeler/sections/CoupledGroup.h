#pragma once

#include "tracemodeler/context/Cursors.h"

#include <span>
#include <vector>

// A stretch of a segment, or one of that segment's strips.
struct GroupMember
{
    eTMLinkKind kind = LINK_SEGMENT;
    int segment = kNoIndex;
    int strip = kNoIndex;
    cTMRange range;
};

// Pieces of segments first, by segment; then strips, by strip; then by range.
bool GroupMemberLess(const GroupMember& a, const GroupMember& b);

// Segments that run side by side, and are cut into cross sections along one axis.
class CoupledGroup
{
public:
    CoupledGroup(cTMContext& context, std::vector<GroupMember> members);

    std::span<const GroupMember> GetMembers() const { return members; }

    // Leaves one member for each segment, which spans all its stretches.
    void CollapseMembers();

    // When the members' directions spread over more than the maximum angle, keeps those of the first bin of
    // directions and returns a group for each further bin, unless there could be more than `room` of them.
    // A bin without an own segment is left empty.
    std::vector<CoupledGroup> SplitByDirection(int room);

    // Also drops the members that are too short to count.
    void ComputeAxis();
    void AddStrips();
    void MakeSections() const;

private:
    cTMSegmentRef SegmentOf(const GroupMember& member) const { return cTMSegmentRef(*context, member.segment); }
    std::vector<int> GetDirections() const;
    void ClearUnlessOwn();

    cTMContext* context;
    std::vector<GroupMember> members;
    cTMSegment axis;
};
