/*
 * Replaces two cross sections by one that spans both, provided that their conductors pair up.
 * MergeSections copies the links of both, sorts them so that partners stand at the same position,
 * tests each pair and only then changes the context. Traces must meet exactly at a point that is
 * no pad, while strips may differ a little in width and position.
 */
#include "tracemodeler/sections/SectionJoiner.h"

#include <algorithm>
#include <array>

namespace
{

// Of their mean.
constexpr double kStripWidthTolerance = 0.1;

struct Joint
{
    // Between the two nearest ends.
    double gap = 0;
    // Between the other two.
    cTMSegment span;
};

Joint JoinConductors(const cTMSegment& p, const cTMSegment& q)
{
    const std::array<Joint, 4> joints{{{Distance(p.start, q.start), {p.end, q.end}},
                                       {Distance(p.start, q.end), {p.end, q.start}},
                                       {Distance(p.end, q.start), {p.start, q.end}},
                                       {Distance(p.end, q.end), {p.start, q.start}}}};
    // The nearest ends are the joint and the other two bound the result, whichever way the
    // conductors run. For p from 0 to 10 and q from 10 to 25 the gaps are 10, 25, 0 and 15, so the
    // third joint wins and spans 0 to 25.
    return *std::min_element(joints.begin(), joints.end(),
                             [](const Joint& a, const Joint& b) { return a.gap < b.gap; });
}

bool IsTrace(const cTMLinkData& link)
{
    return link.kind == LINK_SEGMENT;
}

} // namespace

SectionJoiner::SectionJoiner(cTMContext& context) : context(context), padPoints(context.padPoints)
{
    // CanJoinTraces looks points up by binary search, which needs this order. Sorting the member
    // copy leaves the context's own list as it was.
    std::sort(padPoints.begin(), padPoints.end());
}

int SectionJoiner::MergeSections(int a, int b)
{
    Links first = ListLinks(a);
    Links second = ListLinks(b);
    // True when exactly one section is short. If both are, their strips must pair up as well.
    const bool tracesOnly = IsShort(a) != IsShort(b);
    const auto pairCount = [&](const Links& links) -> std::size_t {
        return tracesOnly ? std::count_if(links.begin(), links.end(), IsTrace) : links.size();
    };
    const std::size_t count = pairCount(first);
    if (count != pairCount(second))
        return kNoIndex;

    if (first.size() > 1)
    {
        // Traces sort before strips, so with tracesOnly the first `count` links are the ones to
        // compare.
        const auto less = [this](const cTMLinkData& p, const cTMLinkData& q) { return ConductorLess(p, q); };
        std::stable_sort(first.begin(), first.end(), less);
        std::stable_sort(second.begin(), second.end(), less);
    }
    const auto canJoin = [this](const cTMLinkData& p, const cTMLinkData& q) { return CanJoinConductors(p, q); };
    // Equal counts ensure that the second list is long enough for this comparison.
    if (!std::equal(first.begin(), first.begin() + count, second.begin(), canJoin))
        return kNoIndex;

    // The result takes its targets and unpaired strips from `first`, so that must be the longer
    // section. If `a` is short with one trace and two strips, and `b` has one trace and three
    // strips, the result has the joined trace and the three strips of `b`.
    if (tracesOnly && IsShort(a))
        std::swap(first, second);
    const int merged = context.NewSection();
    context.sections[merged].length = context.sections[a].length + context.sections[b].length;
    for (std::size_t k = 0; k < first.size(); ++k)
    {
        const cTMSegment points =
            k < count ? JoinConductors(first[k].points, second[k].points).span.Ordered() : first[k].points;
        cTMLinkRef(context).Add(merged, first[k].target, first[k].kind, points);
    }
    context.FreeSection(a);
    context.FreeSection(b);
    return merged;
}

bool SectionJoiner::IsShort(int section) const
{
    return context.sections[section].length < context.DBUnitsToMeters(context.tenthMil);
}

SectionJoiner::Links SectionJoiner::ListLinks(int section) const
{
    Links links;
    for (cTMLinkRef link(context); cTMSectionRef(context, section).NextLink(link);)
        links.push_back(context.links[link.GetIndex()]);
    return links;
}

// Trace pieces first, by their traces; then strips, by their areas.
bool SectionJoiner::ConductorLess(const cTMLinkData& p, const cTMLinkData& q) const
{
    if (p.kind != q.kind)
        return IsTrace(p);
    if (IsTrace(p))
        return context.segments[p.target].trace.GetKey() < context.segments[q.target].trace.GetKey();
    return context.strips[p.target].area < context.strips[q.target].area;
}

bool SectionJoiner::CanJoinConductors(const cTMLinkData& p, const cTMLinkData& q) const
{
    return p.kind == q.kind && (IsTrace(p) ? CanJoinTraces(p, q) : CanJoinStrips(p, q));
}

bool SectionJoiner::CanJoinTraces(const cTMLinkData& p, const cTMLinkData& q) const
{
    const cTMSegmentData& one = context.segments[p.target];
    const cTMSegmentData& other = context.segments[q.target];
    const auto isShared = [&](SYS_Point point) { return point == q.points.start || point == q.points.end; };
    // If p's start is not shared, its end is only a candidate, which is why isShared is asked
    // again below.
    const SYS_Point joint = isShared(p.points.start) ? p.points.start : p.points.end;
    return one.layer == other.layer && one.width == other.width && isShared(joint) &&
           !std::binary_search(padPoints.begin(), padPoints.end(), joint);
}

bool SectionJoiner::CanJoinStrips(const cTMLinkData& p, const cTMLinkData& q) const
{
    const cTMStripData& one = context.strips[p.target];
    const cTMStripData& other = context.strips[q.target];
    const int meanWidth = (one.width + other.width) / 2;
    // Widths 100 and 110 pass, as 10 is within a tenth of their mean 105; 100 and 112 do not. The
    // areas are not compared, so strips of different areas can join.
    return one.layer == other.layer && std::abs(one.width - other.width) <= kStripWidthTolerance * meanWidth &&
           JoinConductors(p.points, q.points).gap < context.MilsToDBUnits(1);
}
