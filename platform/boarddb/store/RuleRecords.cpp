/*
 * Keeps a rule's findings of one kind in order, together with a count for each pair of net and
 * class that must change whenever a finding's subject does.
 */
#include "boarddb/store/RuleRecords.h"

#include <algorithm>
#include <climits>

namespace boarddb
{

// A finding without an ID is numbered within its list, so that the same run always gives the same IDs.
void FindingList::Add(Finding& finding)
{
    // After a highest ID of 7 comes 8. The cap prevents overflow, so at INT_MAX the same ID is
    // given again.
    if (!finding.id)
        finding.id = std::min(highestId, INT_MAX - 1) + 1;
    highestId = std::max(highestId, *finding.id);
    items.Add(&finding);
    ++counts[SubjectOf(finding.net, finding.netClass)];
}

void FindingList::Remove(const Finding& finding)
{
    items.Remove(&finding);
    --counts[SubjectOf(finding.net, finding.netClass)];
    if (items.GetCount() == 0)
        *this = {};
}

void FindingList::Recount(const Finding& finding, const Net* net, const NetClass* netClass)
{
    --counts[SubjectOf(finding.net, finding.netClass)];
    ++counts[SubjectOf(net, netClass)];
}

long FindingList::CountOn(const Net& net, const NetClass* netClass) const
{
    const auto found = counts.find(SubjectOf(&net, netClass));
    return found == counts.end() ? 0 : found->second;
}

long FindingList::CountOn(const Net& net) const
{
    long count = 0;
    // Pairs sort by net first and -1 is the lowest class, so one net's entries are adjacent: (4,
    // -1) with 1 and (4, 2) with 3 give 4.
    for (auto at = counts.lower_bound(SubjectOf(&net, nullptr)); at != counts.end() && at->first.first == net.index;
         ++at)
        count += at->second;
    return count;
}

FindingList::Subject FindingList::SubjectOf(const Net* net, const NetClass* netClass)
{
    return {net ? net->index : -1, netClass ? netClass->index : -1};
}

} // namespace boarddb
