#pragma once

#include "ui/manager/ItemImages.h"
#include "ui/manager/RuleTreeItem.h"
#include "window/controls/TreeCtrl.h"

#include <cstdint>
#include <map>
#include <tuple>

// Both in the order of their selectors' entries.
enum eHierarchy
{
    HIERARCHY_GROUP_TEMPLATE,
    HIERARCHY_CLASS_NET
};

enum eSortMode
{
    SORT_ALPHABETICALLY,
    SORT_BY_ERRORS
};

// The tree of the DRC Manager window. Each item has a record, which lives exactly as long as the item.
// Where a record or an item is asked for, null stands for the top level.
class CRuleTree : public CTreeCtrl
{
public:
    eHierarchy GetHierarchy() const { return hierarchy; }
    // Builds the whole tree anew, with its states and in its order.
    void Rebuild(eHierarchy newHierarchy);

    // Null for no item.
    const RuleTreeItem* GetItemData(HTREEITEM item) const;
    const RuleTreeItem* GetParentItemData(HTREEITEM item) const { return GetItemData(GetParentItem(item)); }
    const RuleTreeItem* GetSelectedItemData() const { return GetItemData(GetSelectedItem()); }

    // The record with the probe's identity, or null.
    const RuleTreeItem* FindItem(const RuleTreeItem& probe) const;
    // The record under which this one stands, or would stand.
    const RuleTreeItem* FindParentItem(const RuleTreeItem& record) const;

    const RuleTreeItem& InsertItem(const RuleTreeItem* parent, const RuleTreeItem& record, eTreeInsertPlace place);
    // The children of `parent`, and theirs.
    void BuildItems(const RuleTreeItem* parent);
    void DeleteItem(HTREEITEM item) { RemoveItems(item, true); }
    void RemoveItems(HTREEITEM item, bool removeSelf);

    // The images of the item and of everything under it.
    void UpdateItemStates(HTREEITEM item = nullptr);

    eSortMode GetSortMode() const { return sortMode; }
    void SetSortMode(eSortMode mode) { sortMode = mode; }
    void SortNetItems();
    // The members of every rule at or under the record; the Class/Net hierarchy has none.
    void SortItemSubtree(const RuleTreeItem* record);

    // For a finding as it is made. It gets no item when the tree has none to put it under.
    void AddResultItem(const RuleTreeItem& result);
    // Places the findings of the rule anew; in the Class/Net hierarchy an invalid rule stands for all.
    void RefreshResultItems(const ODB_DRCRule& rule);
    // Wherever they stand. An invalid rule stands for all.
    void RemoveResultItems(const ODB_DRCRule& rule);

private:
    // Taken when an item is inserted, so it outlasts the database objects. The results of a rule sort together.
    struct Identity
    {
        static Identity Of(const RuleTreeItem& record);
        auto Parts() const
        {
            return std::tie(isResult, rule, net, netClass, error, validationError, ruleTemplate, group);
        }
        bool operator<(const Identity& other) const { return Parts() < other.Parts(); }

        bool isResult = false;
        std::uint64_t rule = 0;
        std::uint64_t net = 0;
        std::uint64_t netClass = 0;
        std::uint64_t error = 0;
        std::uint64_t validationError = 0;
        int ruleTemplate = 0;
        int group = 0;
    };

    using Records = std::multimap<Identity, RuleTreeItem>;

    template <class Handles>
    void BuildChildren(const RuleTreeItem* parent, eRuleTreeItemKind kind, const Handles& handles);
    void BuildTopLevel();
    void FreeRecords(HTREEITEM item);

    void UpdateItemState(const RuleTreeItem& record);
    eStateImage GetStateImage(const RuleTreeItem& record) const;
    eStateImage GetStateOfRulesUnder(const RuleTreeItem& record) const;

    void SortChildren(HTREEITEM parent);

    bool CanShow(const RuleTreeItem& result) const;
    template <class Findings>
    void PlaceResults(const Findings& findings);

    eHierarchy hierarchy = HIERARCHY_GROUP_TEMPLATE;
    eSortMode sortMode = SORT_ALPHABETICALLY;
    // An item's data points to its entry.
    Records records;
};
