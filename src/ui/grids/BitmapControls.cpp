/*
 * Draws grid cells that combine a bitmap with the stock controls and registers the pair of
 * collapse buttons. One placement function serves both drawing and the button area, so clicks land
 * where the bitmap is seen.
 */
#include "ui/grids/BitmapControls.h"

#include <algorithm>

namespace
{

constexpr int kBitmapIndent = 3;

// In the middle of the cell's height, and clipped to the cell.
CRect PlaceBitmap(const CRect& cell, CSize size)
{
    // A 14 pixel bitmap in a 20 pixel high cell starts 3 pixels down; in a lower cell it starts at
    // the top.
    const int left = std::min(cell.left + kBitmapIndent, cell.right);
    const int top = cell.top + std::max(cell.Height() - size.cy, 0) / 2;
    return {left, top, std::min(left + size.cx, cell.right), std::min(top + size.cy, cell.bottom)};
}

} // namespace

void CGridBitmapCtrl::Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const
{
    CGXStatic::Draw(dc, cell, style);
    dc.DrawImage(PlaceBitmap(cell, bitmap.GetSize()), bitmap);
}

void CGridBitmapEdit::Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const
{
    CGXEditControl::Draw(dc, cell, style);
    dc.DrawImage(GetButtonRect(cell), bitmap);
}

CRect CGridBitmapEdit::GetTextRect(const CRect& cell) const
{
    CRect text = CGXEditControl::GetTextRect(cell);
    text.left += bitmap.GetSize().cx + kBitmapIndent;
    return text;
}

CRect CGridBitmapEdit::GetButtonRect(const CRect& cell) const
{
    return PlaceBitmap(cell, bitmap.GetSize());
}

void RegisterCollapseControls(CGXNotifyGrid& grid, eGridBitmap collapsed, eGridBitmap expanded)
{
    // Registered per grid, because each button keeps a reference to its grid.
    grid.RegisterControl(CollapseControl(true), std::make_unique<CGridBitmapBtn>(grid, collapsed));
    grid.RegisterControl(CollapseControl(false), std::make_unique<CGridBitmapBtn>(grid, expanded));
}
