#pragma once

#include "host/RuleHandles.h"

#include <optional>
#include <string>
#include <vector>

enum eRuleNetRowKind
{
    RNROW_NONE = 0,
    RNROW_CLASS = 1,
    RNROW_NET = 2,
    RNROW_CLASS_NET = 3
};

enum eNetListSortMode
{
    NETSORT_ALPHABETICAL = 0,
    NETSORT_ELECTRICAL = 1,
    NETSORT_CLASSES = 2
};

// One row of either list of the Specify Rule Nets dialog: a class, a net under its class, or a net by itself.
struct RuleNetRow
{
    static constexpr int kNone = -1;

    ODB_DRCNet net;
    ODB_DRCNetClass netClass;
    // The plain row of the net after which this net's electrical net is named.
    int headIndex = kNone;
    int classRowIndex = kNone;
    bool inSelectedList = false;
    // One of several nets of an electrical net, and not its head.
    bool isElectricalMember = false;
    bool isSelected = false;
    // Moves with a selected row. Never set together with isSelected.
    bool isMarked = false;
    bool isCollapsed = false;

    eRuleNetRowKind GetKind() const
    {
        return static_cast<eRuleNetRowKind>((netClass ? RNROW_CLASS : 0) | (net ? RNROW_NET : 0));
    }
};

// The rows of both lists, kept in step with the rule: whatever changes lists is included or excluded at once.
// A row is known by its index, which never changes; a list is the indexes of its rows in display order.
class RuleNetRows
{
public:
    using List = std::vector<int>;

    explicit RuleNetRows(const ODB_DRCRule& rule);

    const RuleNetRow& operator[](int index) const { return rows[index]; }

    void Sort(eNetListSortMode mode);
    List GetList(bool selectedList) const;

    // Selects rows of one list in place of its earlier selection, and marks those that belong with them.
    void Select(bool selectedList, const List& selection, bool withElectricalNets);
    // Of both lists, and the marks with it.
    void ClearSelection();
    // Moves a list's selected and marked rows to the other list. False when there are none.
    bool MoveRows(bool fromSelectedList);
    // With the class's member rows.
    void ToggleCollapsed(int classRowIndex);

    void LinkElectricalNets();
    // Names the list's first net whose head is in the other list.
    std::optional<std::string> FindElectricalNetSplit(bool selectedList) const;
    // Moves every such net to its head.
    void JoinElectricalNets();

private:
    void BuildRows();
    void AddClassRows(const ODB_DRCNetClass& netClass, bool inRule);
    void MoveToOtherList(RuleNetRow& row);
    bool IsApartFromHead(const RuleNetRow& row) const;

    ODB_DRCRule rule;
    std::vector<RuleNetRow> rows;
    List displayOrder;
};
