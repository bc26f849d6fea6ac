#include "tracemodeler/sections/CoupledGroupTable.h"

#include <algorithm>
#include <iterator>

namespace
{

// Every segment starts a group with its partners, and every own segment one with its neighbours. Groups that
// share an own segment, or a stretch of another, are one.
class Seeds
{
public:
    explicit Seeds(cTMContext& context) : ownSegmentCount(context.ownSegmentCount)
    {
        for (int index = 0; index < context.coupledSegmentCount; ++index)
            AddDiffPartners(cTMSegmentRef(context, index));
        for (cTMSegmentRef segment(context); segment.NextOwn();)
            AddCouplingNeighbours(segment);
    }

    // In the order of their first seeds.
    std::vector<std::vector<GroupMember>> Merge()
    {
        JoinOverlapping();
        std::vector<std::vector<GroupMember>> merged(joinedTo.size());
        for (const Piece& piece : pieces)
            merged[FirstOfGroup(piece.seed)].push_back(piece.member);
        std::erase_if(merged, [](const std::vector<GroupMember>& members) { return members.empty(); });
        return merged;
    }

private:
    struct Piece
    {
        GroupMember member;
        std::size_t seed = 0;
    };

    void AddDiffPartners(const cTMSegmentRef& segment)
    {
        if (!segment.GetDiffPartners().empty())
            Add(segment.GetIndex(), segment.GetDiffPartners());
    }

    // Also without neighbours, so that every own segment is in a group.
    void AddCouplingNeighbours(const cTMSegmentRef& segment) { Add(segment.GetIndex(), segment.GetCouplings()); }

    void Add(int segment, std::span<const cTMCoupling> others)
    {
        const std::size_t seed = joinedTo.size();
        joinedTo.push_back(seed);
        pieces.push_back({{LINK_SEGMENT, segment}, seed});
        for (const cTMCoupling& other : others)
            pieces.push_back({{LINK_SEGMENT, other.segment, kNoIndex, other.range}, seed});
    }

    bool Overlaps(const GroupMember& a, const GroupMember& b) const
    {
        return a.segment == b.segment &&
               (a.segment < ownSegmentCount || (a.range.end > b.range.start && a.range.start < b.range.end));
    }

    // In order along a segment, a piece that overlaps any earlier one overlaps the one that reaches furthest.
    void JoinOverlapping()
    {
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return GroupMemberLess(a.member, b.member); });
        const Piece* furthest = nullptr;
        for (const Piece& piece : pieces)
        {
            const bool overlaps = furthest && Overlaps(furthest->member, piece.member);
            if (overlaps)
            {
                const auto [first, second] = std::minmax({FirstOfGroup(furthest->seed), FirstOfGroup(piece.seed)});
                joinedTo[second] = first;
            }
            if (!overlaps || piece.member.range.end > furthest->member.range.end)
                furthest = &piece;
        }
    }

    std::size_t FirstOfGroup(std::size_t seed)
    {
        while (joinedTo[seed] != seed)
            seed = joinedTo[seed] = joinedTo[joinedTo[seed]];
        return seed;
    }

    int ownSegmentCount;
    std::vector<Piece> pieces;
    // For each seed, an earlier one of its group, or itself.
    std::vector<std::size_t> joinedTo;
};

} // namespace

void CoupledGroupTable::Build()
{
    groups.clear();
    for (std::vector<GroupMember>& members : Seeds(context).Merge())
        groups.emplace_back(context, std::move(members)).CollapseMembers();
    SplitByDirection();
}

void CoupledGroupTable::SplitByDirection()
{
    const int capacity = 2 * context.coupledSegmentCount;
    const std::size_t count = groups.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        std::vector<CoupledGroup> added = groups[i].SplitByDirection(capacity - static_cast<int>(groups.size()));
        std::move(added.begin(), added.end(), std::back_inserter(groups));
    }
    std::erase_if(groups, [](const CoupledGroup& group) { return group.GetMembers().empty(); });
}

void CoupledGroupTable::BuildCrossSections()
{
    for (CoupledGroup& group : groups)
    {
        group.ComputeAxis();
        group.AddStrips();
        group.MakeSections();
    }
}
