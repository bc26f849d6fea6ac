/*
 * Draws the rows of one net list and reads back which are selected. The header of each row keeps
 * the index of its record, so a row leads to its record wherever sorting or moving has put it.
 * Collapsing a class hides the rows of its nets without removing them, so row numbers do not
 * shift.
 */
#include "ui/nets/ClassNetGrid.h"

#include "ui/grids/BitmapControls.h"

namespace
{

constexpr int kPowerSupplyControl = 1034;
constexpr int kDiffPairControl = 1063;
constexpr const char* kIndent = "      ";

CGXStyle IconCell(const ODB_DRCNet& net)
{
    CGXStyle cell = LabelCell(" ");
    // Power supply is tested first, so a net that is also part of a differential pair shows the
    // power supply icon.
    if (net.IsPowerSupply())
        cell.control = kPowerSupplyControl;
    else if (net.GetAssNet().IsDiffPairAssocNet())
        cell.control = kDiffPairControl;
    return cell;
}

CGXStyle NameCell(const RuleNetRow& record, bool indentElectricalMember)
{
    const bool isClass = record.GetKind() == RNROW_CLASS;
    const bool isMember = record.GetKind() == RNROW_CLASS_NET;
    const std::string indent = isMember || (indentElectricalMember && record.isElectricalMember) ? kIndent : "";
    CGXStyle cell = LabelCell(indent + (isClass ? record.netClass.GetNamePtr() : record.net.GetNamePtr()));
    cell.text.bold = isClass;
    cell.text.italic = isMember;
    return cell;
}

} // namespace

void CGXClassNetGrid::SetupGrid(iGridOwner& owner)
{
    // The first of the four widths is for column 0, the row header, which is why eColumn starts at
    // 1.
    SetUpColumns(*this, {{"", 16}, {"", 18}, {"", 18}, {"Name", 150}});
    FitColToText(COLUMN_NAME);
    EnableSelection(GRIDSELECT_ROWS);
    // Registered under the numbers that IconCell puts into its cells; the two must agree for an
    // icon to appear.
    RegisterControl(kPowerSupplyControl, std::make_unique<CGridBitmapCtrl>(*this, BITMAP_POWER_SUPPLY));
    RegisterControl(kDiffPairControl, std::make_unique<CGridBitmapCtrl>(*this, BITMAP_DIFF_PAIR));
    RegisterCollapseControls(*this);
    SetOwner(owner);
}

void CGXClassNetGrid::FillGridRow(ROWCOL row, int recordIndex, const RuleNetRow& record, bool indentElectricalMember)
{
    SetStyle(row, COLUMN_ICON, IconCell(record.net));
    SetStyle(row, COLUMN_BUTTON, {.value = " ", .enabled = record.GetKind() == RNROW_CLASS});
    SetStyle(row, COLUMN_NAME, NameCell(record, indentElectricalMember));
    SetRowHeaderValue(row, recordIndex);
    ShowCollapsed(row, record);
}

void CGXClassNetGrid::ShowCollapsed(ROWCOL row, const RuleNetRow& record)
{
    if (record.GetKind() == RNROW_CLASS)
        SetControl(row, COLUMN_BUTTON, CollapseControl(record.isCollapsed));
    // Called with false as well, which brings the nets back when their class is expanded.
    HideRows(row, row, record.GetKind() == RNROW_CLASS_NET && record.isCollapsed);
}

RuleNetRows::List CGXClassNetGrid::GetSelectedRecords() const
{
    RuleNetRows::List records;
    for (const ROWCOL row : GetSelectedRows())
        records.push_back(GetRowHeaderValue(row));
    return records;
}
