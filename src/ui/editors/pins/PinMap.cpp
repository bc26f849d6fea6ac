/*
 * Lists a rule's signal pins in a grid, under a heading row for each net or component. Rebuild
 * collects the records, adds the group records, sorts them through an index and fills the grid;
 * Refresh only repaints the rows that exist. A record without a pin is a group, and the sort puts
 * it directly above its pins. ToggleGroup and FollowSelection rely on that order when they walk
 * down the grid.
 */
#include "ui/editors/pins/PinMap.h"

#include "drc/support/NaturalOrder.h"
#include "host/Ranges.h"
#include "system/Sort.h"
#include "ui/grids/BitmapControls.h"

#include <algorithm>
#include <unordered_set>

namespace
{

using enum CGXPowerPinMapGrid::eColumn;

constexpr COLORREF kUnassignedText = RGB(191, 0, 0);
constexpr COLORREF kUnassignedInterior = RGB(239, 239, 239);

// The net or the component of a row.
struct Group
{
    const char* name;
    // Tells groups apart; the name only decides where they are sorted.
    std::uint64_t key;
};

Group GroupOf(const PinMapRow& record, bool byNet)
{
    const auto describe = [](const auto& handle) { return Group{handle.GetNamePtr(), handle.GetKey()}; };
    // A group record holds just its net or its component, so it may be asked only for the kind of
    // the current hierarchy. A pin's record can answer for both.
    if (byNet)
        return describe(record.pin ? record.pin.GetNet() : record.net);
    return describe(record.pin ? record.pin.GetComp() : record.component);
}

bool IsComplete(const ODB_DRCPinPowerReference& reference)
{
    // A reference with pins on one side only still counts as incomplete.
    return !LowPinsOf(reference).IsEmpty() && !HighPinsOf(reference).IsEmpty();
}

CGXStyle ReferencePinsCell(const std::vector<ODB_DRCPin>& pins)
{
    if (pins.empty())
    {
        CGXStyle cell = LabelCell("<not assigned>", kUnassignedInterior);
        cell.text.colour = kUnassignedText;
        return cell;
    }

    std::string names;
    for (const ODB_DRCPin& pin : pins)
        names.append(names.empty() ? "" : ", ").append(pin.GetNamePtr());
    return LabelCell(names);
}

} // namespace

void PinMap::Rebuild(ePinMapHierarchy newHierarchy, bool incompleteOnly)
{
    // Set first, because grouping, sorting and filling all ask IsByNet.
    hierarchy = newHierarchy;
    BuildPinMapRows(incompleteOnly);
    FillPinMap();
    // Selection serves the assignment to several pins of one component, so it is off in the net
    // view.
    grid.EnableSelection(IsByNet() ? GRIDSELECT_NONE : GRIDSELECT_ROWS);
}

void PinMap::Refresh()
{
    // Row 0 is the header.
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        FillPinMapRow(row);
}

SCC_Array<PinMapRow*> PinMap::GetSelectedPins()
{
    SCC_Array<PinMapRow*> pins;
    for (PinMapRow& record : rows)
    {
        // A pin counts if its own row or its component's row is selected. The pointers lead into
        // rows and hold until the records are rebuilt.
        if (record.pin && (record.selected || record.groupSelected))
            pins.Add(&record);
    }
    return pins;
}

void PinMap::ToggleGroup(ROWCOL row)
{
    PinMapRow& group = RecordOf(row);
    group.collapsed = !group.collapsed;
    grid.SetControl(row, COLUMN_COLLAPSE, CollapseControl(group.collapsed));

    ROWCOL last = row;
    // The group's pins end at the next record without a pin. With the group in row 3, pins in 4
    // and 5 and another group in 6, last becomes 5 and rows 4 to 5 are hidden or shown.
    while (last < grid.GetRowCount() && RecordOf(last + 1).pin)
        RecordOf(++last).collapsed = group.collapsed;
    grid.HideRows(row + 1, last, group.collapsed);
}

void PinMap::StoreConfirmation(ROWCOL row)
{
    RecordOf(row).RequirePowerRef(rule).SetUserConfirmedValue(grid.GetStyle(row, COLUMN_CONFIRMED).IsChecked());
}

void PinMap::FollowSelection()
{
    const std::vector<ROWCOL> selectedRows = grid.GetSelectedRows();
    bool inSelectedComponent = false;
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    {
        PinMapRow& record = RecordOf(row);
        // The binary search needs the selected rows in ascending order.
        record.selected = std::ranges::binary_search(selectedRows, row);
        if (!record.pin)
            inSelectedComponent = record.component && record.selected;

        // With a component in row 1 selected together with its pin in row 2, only its other pin in
        // row 3 is marked. In the net view group records have no component, so nothing is marked.
        const bool marked = inSelectedComponent && !record.selected;
        if (std::exchange(record.groupSelected, marked) != marked)
            FillPinMapRow(row);
    }
}

void PinMap::BuildPinMapRows(bool incompleteOnly)
{
    rows.RemoveAll();
    // Runs before the references are read, so that those it assigns are listed too. The pins it
    // returns get a record without a reference and are listed even when only incomplete ones are
    // wanted.
    const SCC_Array<ODB_DRCPin> unresolved = rule.AssignPinRefsFromBoard();
    for (const ODB_DRCPinPowerReference& reference : rule.GetPinRefs())
    {
        if (reference && !(incompleteOnly && IsComplete(reference)))
            rows.Add({.pin = reference.GetSignalPin(), .powerRef = reference});
    }
    for (const ODB_DRCPin& pin : unresolved)
        rows.Add({.pin = pin});
    AddGroupRows();
}

void PinMap::AddGroupRows()
{
    std::unordered_set<std::uint64_t> added;
    // Fixed before the loop, which appends to the same array and would otherwise run over its own
    // group records.
    const long pinCount = rows.GetCount();
    for (long index = 0; index < pinCount; ++index)
    {
        const ODB_DRCPin pin = rows[index].pin;
        // Pins of nets A, A and B yield two group records. A group whose pins were all filtered
        // out gets none.
        if (added.insert(GroupOf(rows[index], IsByNet()).key).second)
            rows.Add(IsByNet() ? PinMapRow{.net = pin.GetNet()} : PinMapRow{.component = pin.GetComp()});
    }
}

std::vector<std::size_t> PinMap::SortPinMapOrder() const
{
    // Yields indices and leaves the records where they are.
    return StableOrder(rows.GetCount(), [this](long a, long b) { return ComparePinMapRows(rows[a], rows[b]); });
}

int PinMap::ComparePinMapRows(const PinMapRow& a, const PinMapRow& b) const
{
    const Group groupA = GroupOf(a, IsByNet());
    const Group groupB = GroupOf(b, IsByNet());
    // Names such as "U1" and "u01" sort alike, and their pins must not mingle.
    if (groupA.key != groupB.key)
    {
        const int order = CompareNamesNatural(groupA.name, groupB.name);
        return order != 0 ? order : groupA.key < groupB.key ? -1 : 1;
    }
    // Within one key the group record sorts first. There is only one per key, so two different
    // group records never get here.
    if (!a.pin || !b.pin)
        return a.pin ? 1 : -1;
    return CompareNamesNatural(a.pin.GetFullName().c_str(), b.pin.GetFullName().c_str());
}

void PinMap::FillPinMap()
{
    grid.SetValue(0, COLUMN_GROUP, IsByNet() ? "Net" : "Component");
    grid.SetValue(0, COLUMN_OTHER_GROUP, IsByNet() ? "Component" : "Net");
    grid.SetRowCount(0);
    grid.SetRowCount(static_cast<ROWCOL>(rows.GetCount()));

    ROWCOL row = 0;
    // The header cell holds the record's index in rows: a sorted order of 2, 0, 1 writes these
    // numbers into grid rows 1, 2 and 3.
    for (const std::size_t index : SortPinMapOrder())
        grid.SetRowHeaderValue(++row, static_cast<int>(index));
    Refresh();
}

void PinMap::FillPinMapRow(ROWCOL row)
{
    const PinMapRow& record = RecordOf(row);
    if (record.pin)
        FillPinRow(row, record);
    else
        FillGroupRow(row, record);
    // Comes last, since filling the row replaces the styles of its cells.
    if (record.groupSelected)
        grid.StyleRow(row, true);
}

void PinMap::FillPinRow(ROWCOL row, const PinMapRow& record)
{
    // Under a net the pins may come from several components, so the full name is shown; under a
    // component the pin's name is enough.
    const std::string name = IsByNet() ? record.pin.GetFullName() : record.pin.GetNamePtr();
    grid.SetStyle(row, COLUMN_COLLAPSE, {.readOnly = true});
    grid.SetStyle(row, COLUMN_GROUP, LabelCell(""));
    grid.SetStyle(row, COLUMN_PIN, {.value = name, .control = CGXPowerPinMapGrid::kBrowseControl});
    grid.SetStyle(row, COLUMN_OTHER_GROUP, LabelCell(GroupOf(record, !IsByNet()).name));
    grid.SetStyle(row, COLUMN_LOW_PINS, ReferencePinsCell(LowPinsOf(record.powerRef).ToVector()));
    grid.SetStyle(row, COLUMN_HIGH_PINS, ReferencePinsCell(HighPinsOf(record.powerRef).ToVector()));
    grid.SetStyle(row, COLUMN_CONFIRMED, CheckBoxCell(record.powerRef.IsUserConfirmed()));
    // With no reference there is no confirmation to show, so the value that the check box has just
    // received is blanked.
    if (!record.powerRef)
        grid.SetValue(row, COLUMN_CONFIRMED, "");
}

void PinMap::FillGroupRow(ROWCOL row, const PinMapRow& record)
{
    CGXStyle name = LabelCell(GroupOf(record, IsByNet()).name);
    name.text.bold = true;
    grid.SetStyle(row, COLUMN_COLLAPSE, {.control = CollapseControl(record.collapsed)});
    grid.SetStyle(row, COLUMN_GROUP, name);
    // The loop needs the columns from COLUMN_PIN to COLUMN_CONFIRMED to be consecutive in the
    // enum. Plain labels keep the browse button and the check box out of group rows.
    for (ROWCOL col = COLUMN_PIN; col <= COLUMN_CONFIRMED; ++col)
        grid.SetStyle(row, col, LabelCell(""));
}
