/*
 * Keeps two structures in step: the items of the tree control and a multimap of their records,
 * ordered by identity. BuildItems and BuildChildren call each other to work down from the top
 * level, and InsertItem adds each record before the item that points to it. On removal the records
 * go first, because they are found through the items. Lookups use the multimap instead of walking
 * the control, while boxes and order are settled in separate passes after a build.
 */
#include "ui/manager/RuleTree.h"

#include "system/Sort.h"
#include "ui/manager/ItemOrder.h"

#include <algorithm>

namespace
{

eStateImage StateOf(bool enabled)
{
    return enabled ? STATE_ENABLED : STATE_DISABLED;
}

} // namespace

CRuleTree::Identity CRuleTree::Identity::Of(const RuleTreeItem& record)
{
    // The kind is left out on purpose: FindParentItem clears a handle but leaves the child's kind
    // in the probe, and still has to match the parent. Findings are told by their handles, and as
    // that flag is compared first they form one block, grouped by rule.
    return {.isResult = record.error || record.validationError,
            .rule = record.rule.GetKey(),
            .net = record.net.GetKey(),
            .netClass = record.netClass.GetKey(),
            .error = record.error.GetKey(),
            .validationError = record.validationError.GetKey(),
            .ruleTemplate = record.ruleTemplate.GetIndex(),
            .group = record.group.GetIndex()};
}

void CRuleTree::Rebuild(eHierarchy newHierarchy)
{
    // Set first, because building, placing findings and sorting all depend on it.
    hierarchy = newHierarchy;
    RemoveItems(nullptr, false);
    BuildItems(nullptr);
    // Has to follow the build: a net's box is worked out from the rules under it, which do not
    // exist yet when the net is inserted.
    UpdateItemStates();
    SortNetItems();
}

const RuleTreeItem* CRuleTree::GetItemData(HTREEITEM item) const
{
    // The item's data is the address of its whole multimap entry. Multimap entries do not move
    // when others come or go, so the pointer holds until FreeRecords or RemoveResultItems erases
    // the entry.
    return item ? &static_cast<const Records::value_type*>(GetItem(item).data)->second : nullptr;
}

const RuleTreeItem* CRuleTree::FindItem(const RuleTreeItem& probe) const
{
    const auto [first, last] = records.equal_range(Identity::Of(probe));
    return first == last ? nullptr : &first->second;
}

// An inserted record asks the control for its parent. For any other, the handle that sets it apart
// from its parent is cleared and the rest is looked up: a rule's net without its net has the
// identity of the rule. Null means the top level, or that no such parent is in the tree.
const RuleTreeItem* CRuleTree::FindParentItem(const RuleTreeItem& record) const
{
    if (record.item)
        return GetParentItemData(record.item);

    RuleTreeItem probe = record;
    switch (record.kind)
    {
    case RTI_NONE:
    case RTI_GROUP:
    case RTI_CLASS:
    case RTI_NET:
        return nullptr;
    case RTI_TEMPLATE:
        probe.ruleTemplate.Reset();
        break;
    case RTI_RULE:
        probe.rule.Invalidate();
        break;
    case RTI_RULE_CLASS:
        probe.netClass.Invalidate();
        break;
    case RTI_RULE_NET:
    case RTI_RULE_CLASS_NET:
    case RTI_CLASS_NET:
        probe.net.Invalidate();
        break;
    case RTI_NET_RULE:
    case RTI_CLASS_NET_RULE:
        // A rule brought its template and group along, so With replaces all three. Invalidating
        // the rule alone would leave the other two in the probe, and the net's item would not
        // match.
        probe = record.With(RTI_NONE, ODB_DRCRule());
        break;
    default:
        // Clearing both handles also ends the probe's being a result, so the search runs among
        // ordinary items. A finding with a rule and a net thus finds the rule's net in one
        // hierarchy and the net's rule in the other.
        probe.error.Invalidate();
        probe.validationError.Invalidate();
    }
    return FindItem(probe);
}

const RuleTreeItem& CRuleTree::InsertItem(const RuleTreeItem* parent, const RuleTreeItem& record,
                                          eTreeInsertPlace place)
{
    // The entry comes first because the item needs its address; the item's handle is filled in
    // afterwards. In the Class/Net hierarchy the box waits for UpdateItemStates, since
    // GetStateOfRulesUnder would take the still null item for the top level.
    Records::value_type& entry = *records.emplace(Identity::Of(record), record);
    const TreeItem item = {.text = record.GetLabel(),
                           .image = record.IsResult() ? GetItemImage(record) : IMAGE_WHITE,
                           .stateImage = hierarchy == HIERARCHY_GROUP_TEMPLATE ? GetStateImage(record) : STATE_NO_BOX,
                           .bold = record.kind == RTI_GROUP || record.kind == RTI_TEMPLATE,
                           .data = &entry};
    entry.second.item = CTreeCtrl::InsertItem(parent ? parent->item : nullptr, item, place);
    return entry.second;
}

// Works depth first: each child is inserted and then given its own children before the next one.
// Its record keeps the parent's handles and adds one.
template <class Handles>
void CRuleTree::BuildChildren(const RuleTreeItem* parent, eRuleTreeItemKind kind, const Handles& handles)
{
    const RuleTreeItem inherited = parent ? *parent : RuleTreeItem();
    for (const auto& handle : handles)
        BuildItems(&InsertItem(parent, inherited.With(kind, handle), TVI_LAST));
}

void CRuleTree::BuildTopLevel()
{
    if (hierarchy == HIERARCHY_GROUP_TEMPLATE)
    {
        BuildChildren(nullptr, RTI_GROUP, All<CDRCRuleGroup>());
        return;
    }
    BuildChildren(nullptr, RTI_CLASS, All<ODB_DRCNetClass>());
    BuildChildren(nullptr, RTI_NET, All<ODB_DRCNet>());
    // Comes after the classes and nets, so that findings meet the items they belong under. The
    // invalid rule stands for all rules.
    RefreshResultItems(ODB_DRCRule());
}

void CRuleTree::BuildItems(const RuleTreeItem* parent)
{
    switch (parent ? parent->kind : RTI_NONE)
    {
    case RTI_NONE:
        BuildTopLevel();
        break;
    case RTI_GROUP:
        BuildChildren(parent, RTI_TEMPLATE, TemplatesOf(parent->group));
        break;
    case RTI_TEMPLATE:
        BuildChildren(parent, RTI_RULE, RulesOf(parent->ruleTemplate));
        break;
    case RTI_RULE:
        BuildChildren(parent, RTI_RULE_CLASS, NetClassesOf(parent->rule));
        BuildChildren(parent, RTI_RULE_NET, NetsOf(parent->rule));
        // The members must already be there, or their findings would find no parent and land at
        // the top level.
        RefreshResultItems(parent->rule);
        break;
    case RTI_RULE_CLASS:
        BuildChildren(parent, RTI_RULE_CLASS_NET, NetsOf(parent->netClass));
        break;
    case RTI_CLASS:
        BuildChildren(parent, RTI_CLASS_NET, NetsOf(parent->netClass));
        break;
    case RTI_CLASS_NET:
        BuildChildren(parent, RTI_CLASS_NET_RULE, RulesOf(parent->netClass));
        break;
    case RTI_NET:
        BuildChildren(parent, RTI_NET_RULE, RulesOf(parent->net));
        break;
    default:
        break;
    }
}

// A null item empties the whole tree, whatever removeSelf says. In both branches the records go
// before the items, because FreeRecords reaches them through the items' data.
void CRuleTree::RemoveItems(HTREEITEM item, bool removeSelf)
{
    if (item && removeSelf)
    {
        FreeRecords(item);
        CTreeCtrl::DeleteItem(item);
        return;
    }
    for (HTREEITEM child : GetChildItems(item))
        FreeRecords(child);
    DeleteChildren(item);
}

void CRuleTree::FreeRecords(HTREEITEM item)
{
    for (HTREEITEM child : GetChildItems(item))
        FreeRecords(child);

    const auto* entry = static_cast<const Records::value_type*>(GetItem(item).data);
    // Several entries may share one identity, so the address decides. If the wanted entry is the
    // third of three equals, the loop takes two steps from the lower bound. Erasing by identity
    // would also free the records of the other two, whose items remain.
    auto place = records.lower_bound(entry->first);
    while (&*place != entry)
        ++place;
    records.erase(place);
}

void CRuleTree::UpdateItemStates(HTREEITEM item)
{
    if (item)
        UpdateItemState(*GetItemData(item));
    for (HTREEITEM child : GetChildItems(item))
        UpdateItemStates(child);
}

void CRuleTree::UpdateItemState(const RuleTreeItem& record)
{
    SetItemImages(record.item, GetItemImage(record), GetStateImage(record));
}

eStateImage CRuleTree::GetStateImage(const RuleTreeItem& record) const
{
    const ODB_DRCRule& rule = record.rule;
    switch (record.kind)
    {
    case RTI_GROUP:
        // The cast requires the states of groups and templates to be numbered like eStateImage.
        return static_cast<eStateImage>(record.group.GetState());
    case RTI_TEMPLATE:
        return static_cast<eStateImage>(record.ruleTemplate.GetState());
    case RTI_RULE:
        return StateOf(rule.IsEnabled());
    case RTI_RULE_NET:
        return StateOf(rule.IsNetEnabled(record.net));
    case RTI_RULE_CLASS:
        return StateOf(rule.IsNetClassEnabled(record.netClass));
    case RTI_NET:
        return GetStateOfRulesUnder(record);
    case RTI_NET_RULE:
        return StateOf(rule.IsEnabled() && rule.IsNetEnabled(record.net));
    case RTI_CLASS_NET_RULE:
        // The rule reaches the net through the class, whether or not it lists the net itself.
        return StateOf(rule.IsEnabled() && rule.IsNetClassEnabled(record.netClass));
    default:
        return STATE_NO_BOX;
    }
}

// One enabled rule is enough: with rules off, on, off the net shows as enabled. Only the rules'
// own switches count here, not whether they enable this net. A net without rules gets no box.
eStateImage CRuleTree::GetStateOfRulesUnder(const RuleTreeItem& record) const
{
    const std::vector<HTREEITEM> rules = GetChildItems(record.item);
    const auto isEnabled = [this](HTREEITEM item) { return GetItemData(item)->rule.IsEnabled(); };
    return rules.empty() ? STATE_NO_BOX : StateOf(std::ranges::any_of(rules, isEnabled));
}

// In the Class/Net hierarchy only the top level is sorted. In the other, groups and templates keep
// their order and the sort is passed down to the rules.
void CRuleTree::SortNetItems()
{
    if (hierarchy == HIERARCHY_CLASS_NET)
    {
        SortChildren(nullptr);
        return;
    }
    for (HTREEITEM item : GetChildItems(nullptr))
        SortItemSubtree(GetItemData(item));
}

// Groups and templates are only walked through; a rule is where children are reordered. Other
// kinds, such as a finding at the top level, are left alone.
void CRuleTree::SortItemSubtree(const RuleTreeItem* record)
{
    if (hierarchy == HIERARCHY_CLASS_NET)
        return;

    if (!record)
        SortNetItems();
    else if (record->kind == RTI_RULE)
        SortChildren(record->item);
    else if (record->kind == RTI_GROUP || record->kind == RTI_TEMPLATE)
    {
        for (HTREEITEM child : GetChildItems(record->item))
            SortItemSubtree(GetItemData(child));
    }
}

void CRuleTree::SortChildren(HTREEITEM parent)
{
    std::vector<HTREEITEM> children = GetChildItems(parent);
    const bool byErrors = sortMode == SORT_BY_ERRORS;
    std::vector<ItemSortKey> keys;
    for (HTREEITEM child : children)
        keys.emplace_back(*GetItemData(child), byErrors);

    // Being stable, the sort leaves children that compare equal in their present order. The sorted
    // handles are then written back over `children`, which has the same length as `keys`.
    StableSort(keys, byErrors ? CompareItemsByErrors : CompareItemsAlphabetically);
    std::ranges::transform(keys, children.begin(), &ItemSortKey::item);
    ReorderChildren(parent, children);
}
