// The findings in the rule tree. Each goes first under its parent, so the one placed last is on top.

#include "ui/manager/RuleTree.h"

// A rule's class lists its nets and nothing else.
bool CRuleTree::CanShow(const RuleTreeItem& result) const
{
    return result.kind != RTI_RESULT_CLASS || hierarchy == HIERARCHY_CLASS_NET;
}

void CRuleTree::AddResultItem(const RuleTreeItem& result)
{
    if (const RuleTreeItem* parent = FindParentItem(result); parent && CanShow(result))
        InsertItem(parent, result, TVI_FIRST);
}

// A finding that has no item to go under stands at the top level.
template <class Findings>
void CRuleTree::PlaceResults(const Findings& findings)
{
    for (const auto& finding : findings)
    {
        const RuleTreeItem result = RuleTreeItem::Of(finding);
        if (CanShow(result))
            InsertItem(FindParentItem(result), result, TVI_FIRST);
    }
}

void CRuleTree::RefreshResultItems(const ODB_DRCRule& rule)
{
    if (hierarchy == HIERARCHY_GROUP_TEMPLATE && !FindItem(RuleTreeItem::Of(rule)))
        return;

    RemoveResultItems(rule);
    if (hierarchy == HIERARCHY_GROUP_TEMPLATE)
    {
        PlaceResults(ErrorsOf(rule));
        PlaceResults(ValidationErrorsOf(rule));
    }
    else if (rule)
    {
        PlaceResults(ValidationErrorsOf(rule));
        PlaceResults(ErrorsOf(rule));
    }
    else
    {
        PlaceResults(All<ODB_DRCValidationError>());
        PlaceResults(All<ODB_DRCError>());
    }
}

// Results have no children, so none of them stands below another.
void CRuleTree::RemoveResultItems(const ODB_DRCRule& rule)
{
    const auto first = records.lower_bound({.isResult = true, .rule = rule.GetKey()});
    auto last = first;
    std::vector<HTREEITEM> items;
    for (; last != records.end() && (!rule || last->first.rule == rule.GetKey()); ++last)
        items.push_back(last->second.item);
    records.erase(first, last);
    DeleteItems(items);
}
