/*
 * Links grid rows to the owner's records through an index in each row header, and passes clicks
 * and selection changes on. Without an owner or a handler, these events are dropped.
 */
#include "ui/grids/NotifyGrid.h"

#include "system/Assert.h"

namespace
{

constexpr COLORREF kMarkedInterior = RGB(32, 32, 32);
constexpr COLORREF kGreyedInterior = RGB(232, 232, 232);

} // namespace

CGXStyle LabelCell(std::string text, COLORREF interior)
{
    return {.value = std::move(text), .enabled = false, .readOnly = true, .interior = interior};
}

CGXStyle CheckBoxCell(bool checked)
{
    return {.value = checked ? kChecked : kUnchecked, .control = kCheckBoxControl, .text = {.centred = true}};
}

void SetUpColumns(CGXGridWnd& grid, std::initializer_list<GridColumn> columns)
{
    // The count leaves out column 0, so the list must hold at least that one.
    grid.SetColCount(static_cast<ROWCOL>(columns.size()) - 1);
    ROWCOL col = 0;
    for (const GridColumn& column : columns)
    {
        grid.SetStyle(0, col, {.value = column.header, .enabled = false, .text = {.centred = column.centred}});
        grid.SetColWidth(col++, column.width);
    }
}

void CGXNotifyGrid::ReportButtonClick(ROWCOL row, ROWCOL col)
{
    if (owner)
        owner->OnGridButtonClicked(*this, row, col);
}

void CGXNotifyGrid::SetRowHeaderValue(ROWCOL row, int value)
{
    // Starting from the present style keeps the header's other settings.
    CGXStyle header = GetStyle(row, 0);
    header.itemValue = value;
    SetStyle(row, 0, std::move(header));
}

int CGXNotifyGrid::GetRowHeaderValue(ROWCOL row) const
{
    const std::optional<int> value = GetStyle(row, 0).itemValue;
    SSM_ASSERT(value, "");
    return value.value_or(-1);
}

void CGXNotifyGrid::StyleRow(ROWCOL row, bool marked, bool greyed)
{
    const COLORREF interior = marked ? kMarkedInterior : greyed ? kGreyedInterior : kWhite;
    // Starts at 1 to spare the header, which holds the record index.
    for (ROWCOL col = 1; col <= GetColCount(); ++col)
        SetColours(row, col, interior, marked ? kWhite : kBlack);
}

bool CGXNotifyGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col)
{
    if (owner)
        owner->OnGridDblClk(*this, row, col);
    // The double click counts as handled whatever the owner answers.
    return true;
}

bool CGXNotifyGrid::OnKeyDown(int key)
{
    // Claims the Delete key alone, and just while the current cell is in the header column.
    return key == VK_DELETE && GetCurrentCell() && GetCurrentCell()->col == 0;
}

void CGXNotifyGrid::OnChangedSelection()
{
    if (selectionChanged)
        selectionChanged();
}
