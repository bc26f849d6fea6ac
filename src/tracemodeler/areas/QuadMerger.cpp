#include "tracemodeler/areas/QuadMerger.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace
{

int LowEdge(const cQuad& quad)
{
    return quad.offset - quad.width / 2;
}

int HighEdge(const cQuad& quad)
{
    return quad.offset + quad.width / 2;
}

} // namespace

void cTMQuadMerger::Merge(std::vector<cQuad>& quads, double segmentLength, std::vector<cTMStripData>& strips)
{
    std::erase_if(quads, [this](const cQuad& quad) { return quad.width < minSize; });
    FindGroups(quads, minSize / segmentLength);
    // Each candidate leads to the next of its group.
    nextMember.assign(quads.size(), kNoMember);
    for (std::size_t i = quads.size(); i-- > 0;)
    {
        if (groupOf[i] != i)
            nextMember[i] = std::exchange(nextMember[groupOf[i]], i);
    }
    for (std::size_t first = 0; first < quads.size(); ++first)
    {
        if (groupOf[first] != first)
            continue;
        members.clear();
        for (std::size_t i = first; i != kNoMember; i = nextMember[i])
            members.push_back(quads[i]);
        const cTMStripData strip = members.size() == 1 ? members.front() : MergeMembers();
        if (RoundToInt(strip.range.Length() * segmentLength) > minSize && strip.width > minSize)
            strips.push_back(strip);
    }
    quads.clear();
}

// A group is a set of candidates that adjoin one another, directly or through others, named by its first member.
void cTMQuadMerger::FindGroups(const std::vector<cQuad>& quads, double tolerance)
{
    groupOf.resize(quads.size());
    std::iota(groupOf.begin(), groupOf.end(), 0);
    if (quads.size() < kFewCandidates)
    {
        for (std::size_t i = 0; i < quads.size(); ++i)
        {
            for (std::size_t j = i + 1; j < quads.size(); ++j)
            {
                if (StripsAdjacent(quads[i], quads[j], tolerance))
                    Join(i, j);
            }
        }
    }
    else
        FindGroupsInOrder(quads, tolerance);
    for (std::size_t i = 0; i < quads.size(); ++i)
        groupOf[i] = GroupOf(i);
}

// Adjoining candidates start within the tolerance of each other, so only those close in the order of their starts are
// compared.
void cTMQuadMerger::FindGroupsInOrder(const std::vector<cQuad>& quads, double tolerance)
{
    order.clear();
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        if (!std::isnan(quads[i].range.start))
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return quads[a].range.start < quads[b].range.start; });
    for (std::size_t a = 0; a < order.size(); ++a)
    {
        const cQuad& first = quads[order[a]];
        for (std::size_t b = a + 1; b < order.size() && quads[order[b]].range.start - first.range.start < tolerance;
             ++b)
        {
            if (StripsAdjacent(first, quads[order[b]], tolerance))
                Join(order[a], order[b]);
        }
    }
}

// The first member of a group names it, and every member leads to it.
std::size_t cTMQuadMerger::GroupOf(std::size_t candidate)
{
    std::size_t group = candidate;
    while (groupOf[group] != group)
        group = groupOf[group];
    while (groupOf[candidate] != group)
        candidate = std::exchange(groupOf[candidate], group);
    return group;
}

void cTMQuadMerger::Join(std::size_t a, std::size_t b)
{
    const auto [kept, joining] = std::minmax({GroupOf(a), GroupOf(b)});
    groupOf[joining] = kept;
}

bool cTMQuadMerger::StripsAdjacent(const cQuad& a, const cQuad& b, double tolerance) const
{
    return std::abs(a.offset - b.offset) <= (a.width + b.width) / 2 + minSize &&
           std::abs(a.range.start - b.range.start) < tolerance && std::abs(a.range.end - b.range.end) < tolerance &&
           (a.GetClearance() <= minSize) == (b.GetClearance() <= minSize);
}

cTMStripData cTMQuadMerger::MergeMembers()
{
    cTMStripData merged = members.back();
    double totalWeight = 0;
    double weightedOffset = 0;
    for (const cQuad& member : members)
    {
        merged.range = {std::min(merged.range.start, member.range.start), std::max(merged.range.end, member.range.end)};
        const double weight = member.range.Length() * member.width;
        totalWeight += weight;
        weightedOffset += weight * member.offset;
        // Whatever else the strip takes in, it is named after the area under the trace.
        if (member.IsUnderSegment())
            merged.area = member.area;
    }
    merged.offset = RoundToInt(weightedOffset / totalWeight);
    merged.width = RoundToInt(UnionArea() / merged.range.Length());
    return merged;
}

// In parameters times database units.
double cTMQuadMerger::UnionArea()
{
    std::sort(members.begin(), members.end(), [](const cQuad& a, const cQuad& b) { return LowEdge(a) < LowEdge(b); });
    borders.clear();
    for (const cQuad& member : members)
        borders.insert(borders.end(), {member.range.start, member.range.end});
    std::sort(borders.begin(), borders.end());

    double area = 0;
    for (std::size_t i = 1; i < borders.size(); ++i)
    {
        if (borders[i] > borders[i - 1])
            area += (borders[i] - borders[i - 1]) * CoveredLength((borders[i - 1] + borders[i]) / 2);
    }
    return area;
}

// Across the segment at parameter t. The members must be in the order of their low edges.
double cTMQuadMerger::CoveredLength(double t) const
{
    double length = 0;
    int reached = LowEdge(members.front());
    for (const cQuad& member : members)
    {
        if (t < member.range.start || t > member.range.end || HighEdge(member) <= reached)
            continue;
        length += HighEdge(member) - std::max(reached, LowEdge(member));
        reached = HighEdge(member);
    }
    return length;
}
