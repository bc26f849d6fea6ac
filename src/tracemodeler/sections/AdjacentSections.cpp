/*
 * Sorts the ends of the sections' trace segments by point and layer, and goes through each run of
 * equal ends once. Where just two sections meet, SectionJoiner is asked to merge them. The ends of
 * both are then relabelled, so that later runs see the merged section in place of its parts.
 */
#include "tracemodeler/sections/AdjacentSections.h"

#include "tracemodeler/sections/SectionJoiner.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{

struct SectionEndPoint
{
    SYS_Point point;
    int layer = 0;
    // None once the point has become the inside of a merged section.
    int section = kNoIndex;
};

bool SectionEndPointLess(const SectionEndPoint& a, const SectionEndPoint& b)
{
    return std::tie(a.point, a.layer) < std::tie(b.point, b.layer);
}

class MergePass
{
public:
    explicit MergePass(cTMContext& context) : context(context), joiner(context)
    {
        for (cTMSectionRef section(context); section.Next();)
        {
            for (cTMLinkRef link(context); section.NextLink(link);)
            {
                if (link.GetKind() != LINK_SEGMENT)
                    continue;
                ends.push_back({link.GetStart(), link.GetLayer(), section.GetIndex()});
                ends.push_back({link.GetEnd(), link.GetLayer(), section.GetIndex()});
            }
        }
        // The sort must come before the pointers are taken, or they would point at other ends
        // afterwards. For the same reason `ends` must not grow later.
        std::stable_sort(ends.begin(), ends.end(), SectionEndPointLess);
        endsOfSection.resize(context.sections.size());
        for (SectionEndPoint& end : ends)
            endsOfSection[end.section].push_back(&end);
    }

    void Run()
    {
        std::vector<int> meeting;
        for (auto end = ends.begin(); end != ends.end();)
        {
            meeting.clear();
            for (const auto first = end; end != ends.end() && !SectionEndPointLess(*first, *end); ++end)
            {
                if (end->section != kNoIndex)
                    meeting.push_back(end->section);
            }
            // Three ends make a branch, which is left alone, and two ends of the same section
            // leave nothing to join.
            if (meeting.size() == 2 && meeting[0] != meeting[1])
                Merge(meeting[0], meeting[1]);
        }
    }

private:
    void Merge(int a, int b)
    {
        const int merged = joiner.MergeSections(a, b);
        if (merged == kNoIndex)
            return;
        endsOfSection.resize(context.sections.size());
        for (const int part : {a, b})
        {
            // The merged section must be neither a nor b, as its list grows while theirs are
            // walked.
            for (SectionEndPoint* end : endsOfSection[part])
            {
                // If sections 4 and 7 meet at P and become 9, their far ends pass to 9, while the
                // ends at P get no section unless a segment of 9 still ends there.
                end->section = EndsAt(merged, end->point) ? merged : kNoIndex;
                if (end->section == merged)
                    endsOfSection[merged].push_back(end);
            }
        }
    }

    bool EndsAt(int section, SYS_Point point) const
    {
        for (cTMLinkRef link(context); cTMSectionRef(context, section).NextLink(link);)
        {
            if (link.GetKind() == LINK_SEGMENT && (link.GetStart() == point || link.GetEnd() == point))
                return true;
        }
        return false;
    }

    cTMContext& context;
    SectionJoiner joiner;
    std::vector<SectionEndPoint> ends;
    std::vector<std::vector<SectionEndPoint*>> endsOfSection;
};

} // namespace

void MergeAdjacentSections(cTMContext& context)
{
    MergePass(context).Run();
}
