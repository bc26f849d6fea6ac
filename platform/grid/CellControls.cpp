/*
 * Draws text, check boxes and bitmap buttons inside a cell's rectangle, and turns a click into a
 * new value, a call of the grid's hook, or both.
 */
#include "grid/CellControls.h"

#include "grid/GridWnd.h"

#include <algorithm>

namespace
{

constexpr int kTextMargin = 3;

} // namespace

void CGXControl::Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const
{
    dc.DrawText(GetTextRect(cell), style.value, style.text);
}

CRect CGXControl::GetTextRect(const CRect& cell) const
{
    // GridView::TextWidth passes an empty rectangle and reads the margins from the width of -6, so
    // they must not depend on the cell's size.
    return {cell.left + kTextMargin, cell.top, cell.right - kTextMargin, cell.bottom};
}

void CGXControl::OnClickedButton(ROWCOL row, ROWCOL col)
{
    grid.OnClickedButtonRowCol(row, col);
}

void CGXCheckBox::Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const
{
    dc.DrawCheckBox(cell, style.IsChecked(), style.enabled && !style.readOnly);
}

void CGXCheckBox::OnClickedButton(ROWCOL row, ROWCOL col)
{
    const CGXStyle& style = Grid().GetStyle(row, col);
    // A read-only box keeps its value, and the hook is not called either.
    if (style.readOnly)
        return;
    Grid().SetValue(row, col, style.IsChecked() ? kUnchecked : kChecked);
    CGXControl::OnClickedButton(row, col);
}

void CGXBitmapButton::Draw(CDC& dc, const CRect& cell, const CGXStyle&) const
{
    // A bitmap of 16 in a cell of 40 starts 12 from the left; one larger than the cell starts at
    // its edge.
    const int left = cell.left + std::max(cell.Width() - bitmap.GetSize().cx, 0) / 2;
    const int top = cell.top + std::max(cell.Height() - bitmap.GetSize().cy, 0) / 2;
    dc.DrawButtonFace(cell);
    dc.DrawImage({left, top, cell.right, cell.bottom}, bitmap);
}
