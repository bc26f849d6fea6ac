/*
 * Holds one flat vector of rows for both lists, with a flag in each row that says which list it is
 * in. Rows are built once and never reordered, so their indexes stay valid as links to a class row
 * or a head; sorting rearranges displayOrder alone. A move needs Select first, which flags the
 * rows, and then MoveRows, which flips the list flag and updates the rule in the same step. Splits
 * of electrical nets are found and joined only after LinkElectricalNets has filled in the head
 * links.
 */
#include "ui/nets/RuleNetRows.h"

#include "drc/support/NaturalOrder.h"
#include "host/Ranges.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{

template <class Range>
auto ToSet(const Range& handles)
{
    return std::unordered_set<typename Range::value_type>(handles.begin(), handles.end());
}

// Names such as "a" and "A" compare equal, yet the rows of two classes or electrical nets must not mingle.
template <class Handle>
int CompareGroups(const Handle& a, const Handle& b)
{
    // Callers pass two handles that differ, so at most one is null here. Rows without a group go
    // last.
    if (!a || !b)
        return a ? -1 : 1;
    const int order = CompareNamesNatural(a.GetNamePtr(), b.GetNamePtr());
    return order != 0 ? order : (a.GetKey() < b.GetKey() ? -1 : 1);
}

int CompareRuleNetRows(const RuleNetRow& a, const RuleNetRow& b, eNetListSortMode mode)
{
    if (a.netClass != b.netClass)
        return CompareGroups(a.netClass, b.netClass);
    // Within one class, the row without a net is the class row itself: 0 - 1 gives -1 and puts it
    // above its members.
    if (!a.net || !b.net)
        return a.net.IsValid() - b.net.IsValid();
    // A tie makes the stable sort keep the order from before, so this mode groups by class and
    // leaves the nets as the last sort put them.
    if (mode == NETSORT_CLASSES)
        return 0;
    if (mode == NETSORT_ELECTRICAL && a.net.GetAssNet() != b.net.GetAssNet())
        return CompareGroups(a.net.GetAssNet(), b.net.GetAssNet());
    return CompareNamesNatural(a.net.GetNamePtr(), b.net.GetNamePtr());
}

} // namespace

RuleNetRows::RuleNetRows(const ODB_DRCRule& rule) : rule(rule)
{
    BuildRows();
}

void RuleNetRows::BuildRows()
{
    const auto ruleClasses = ToSet(NetClassesOf(rule));
    for (const ODB_DRCNetClass& netClass : All<ODB_DRCNetClass>())
        AddClassRows(netClass, ruleClasses.contains(netClass));

    // A net gets a plain row here even if it also has rows under classes. The flag of the plain
    // row depends on the rule's nets alone, not on its classes.
    const auto ruleNets = ToSet(NetsOf(rule));
    for (const ODB_DRCNet& net : All<ODB_DRCNet>())
        rows.push_back({.net = net, .inSelectedList = ruleNets.contains(net)});

    displayOrder.resize(rows.size());
    std::iota(displayOrder.begin(), displayOrder.end(), 0);
}

void RuleNetRows::AddClassRows(const ODB_DRCNetClass& netClass, bool inRule)
{
    RuleNetRow row{.netClass = netClass, .inSelectedList = inRule, .isCollapsed = true};
    rows.push_back(row);
    // Set after the class row is stored, so that only the members carry the link. A class stored
    // as row 4 with two nets gives rows 5 and 6 a classRowIndex of 4.
    row.classRowIndex = static_cast<int>(rows.size()) - 1;
    for (const ODB_DRCNet& net : NetsOf(netClass))
    {
        row.net = net;
        rows.push_back(row);
    }
}

void RuleNetRows::Sort(eNetListSortMode mode)
{
    std::stable_sort(displayOrder.begin(), displayOrder.end(),
                     [&](int a, int b) { return CompareRuleNetRows(rows[a], rows[b], mode) < 0; });
}

RuleNetRows::List RuleNetRows::GetList(bool selectedList) const
{
    List list = displayOrder;
    std::erase_if(list, [&](int index) { return rows[index].inSelectedList != selectedList; });
    return list;
}

void RuleNetRows::Select(bool selectedList, const List& selection, bool withElectricalNets)
{
    // A selected class row or member stands for its whole class, since a rule takes a class as
    // one. Electrical nets are gathered from plain rows only.
    std::unordered_set<ODB_DRCNetClass> classes;
    std::unordered_set<ODB_DRCAssNet> electricalNets;
    for (const int index : selection)
    {
        const RuleNetRow& row = rows[index];
        if (row.netClass)
            classes.insert(row.netClass);
        else if (withElectricalNets && row.net.GetAssNet())
            electricalNets.insert(row.net.GetAssNet());
    }

    for (const int index : GetList(selectedList))
    {
        RuleNetRow& row = rows[index];
        row.isSelected = false;
        // A null electrical net never enters the set, so nets that have none are not marked
        // through each other.
        row.isMarked = row.netClass ? classes.contains(row.netClass) : electricalNets.contains(row.net.GetAssNet());
    }
    // The first pass may have marked these very rows, so the mark is taken off again to keep the
    // two flags exclusive.
    for (const int index : selection)
    {
        rows[index].isSelected = true;
        rows[index].isMarked = false;
    }
}

void RuleNetRows::ClearSelection()
{
    for (RuleNetRow& row : rows)
        row.isSelected = row.isMarked = false;
}

bool RuleNetRows::MoveRows(bool fromSelectedList)
{
    // The list is fixed before the first move, because each move changes what GetList returns.
    // Going backwards flips a class's members before their class row.
    List moving = GetList(fromSelectedList);
    std::erase_if(moving, [&](int index) { return !rows[index].isSelected && !rows[index].isMarked; });
    std::for_each(moving.rbegin(), moving.rend(), [&](int index) { MoveToOtherList(rows[index]); });
    return !moving.empty();
}

// Only plain nets and class rows reach the rule. A member row just changes its flag, as its class
// row speaks for it.
void RuleNetRows::MoveToOtherList(RuleNetRow& row)
{
    row.inSelectedList = !row.inSelectedList;
    if (row.GetKind() == RNROW_NET)
        row.inSelectedList ? rule.IncludeNet(row.net) : rule.ExcludeNet(row.net);
    else if (row.GetKind() == RNROW_CLASS)
        row.inSelectedList ? rule.IncludeNetClass(row.netClass) : rule.ExcludeNetClass(row.netClass);
}

void RuleNetRows::ToggleCollapsed(int classRowIndex)
{
    const bool collapsed = !rows[classRowIndex].isCollapsed;
    rows[classRowIndex].isCollapsed = collapsed;
    for (RuleNetRow& row : rows)
    {
        if (row.classRowIndex == classRowIndex)
            row.isCollapsed = collapsed;
    }
}

void RuleNetRows::LinkElectricalNets()
{
    // When names repeat, emplace keeps the first row.
    std::unordered_map<std::string_view, int> plainRowByName;
    for (int index = 0; index < std::ssize(rows); ++index)
    {
        if (rows[index].GetKind() == RNROW_NET)
            plainRowByName.emplace(rows[index].net.GetNamePtr(), index);
    }

    for (RuleNetRow& row : rows)
    {
        const ODB_DRCAssNet electricalNet = row.net.GetAssNet();
        if (row.GetKind() != RNROW_NET || electricalNet.GetNetCount() < 2)
            continue;
        const std::string_view headName = electricalNet.GetNamePtr();
        row.isElectricalMember = headName != row.net.GetNamePtr();
        // The net that gives the name finds its own row here, so it is never apart from its head.
        // If there is no such plain row, headIndex stays kNone and the net takes no part in split
        // checks.
        if (const auto head = plainRowByName.find(headName); head != plainRowByName.end())
            row.headIndex = head->second;
    }
}

bool RuleNetRows::IsApartFromHead(const RuleNetRow& row) const
{
    return row.headIndex != RuleNetRow::kNone && rows[row.headIndex].inSelectedList != row.inSelectedList;
}

std::optional<std::string> RuleNetRows::FindElectricalNetSplit(bool selectedList) const
{
    for (const int index : GetList(selectedList))
    {
        const RuleNetRow& row = rows[index];
        if (IsApartFromHead(row))
            return Format("\"%s+%s...\"", rows[row.headIndex].net.GetNamePtr(), row.net.GetNamePtr());
    }
    return std::nullopt;
}

// One pass is enough: heads stay where they are while their nets come to them, and displayOrder
// does not change on the way.
void RuleNetRows::JoinElectricalNets()
{
    for (const int index : displayOrder)
    {
        if (IsApartFromHead(rows[index]))
            MoveToOtherList(rows[index]);
    }
}
