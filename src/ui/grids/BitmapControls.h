#pragma once

#include "ui/grids/GridBitmaps.h"
#include "ui/grids/NotifyGrid.h"

// A cell with a bitmap at its left.
class CGridBitmapCtrl : public CGXStatic
{
public:
    CGridBitmapCtrl(CGXNotifyGrid& grid, eGridBitmap bitmap) : CGXStatic(grid), bitmap(LoadGridBitmap(bitmap)) {}

    void Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const override;

private:
    CImage bitmap;
};

// A push button whose clicks go to the grid's owner, past the grid's own hook.
class CGridBitmapBtn : public CGXBitmapButton
{
public:
    CGridBitmapBtn(CGXNotifyGrid& grid, eGridBitmap bitmap) : CGXBitmapButton(grid, LoadGridBitmap(bitmap)), grid(grid)
    {}

    void OnClickedButton(ROWCOL row, ROWCOL col) override { grid.ReportButtonClick(row, col); }

private:
    CGXNotifyGrid& grid;
};

// A text behind a bitmap, whose clicks go to the grid's owner in the same way.
class CGridBitmapEdit : public CGXEditControl
{
public:
    CGridBitmapEdit(CGXNotifyGrid& grid, eGridBitmap bitmap)
        : CGXEditControl(grid), grid(grid), bitmap(LoadGridBitmap(bitmap))
    {}

    void Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const override;
    CRect GetTextRect(const CRect& cell) const override;
    CRect GetButtonRect(const CRect& cell) const override;
    void OnClickedButton(ROWCOL row, ROWCOL col) override { grid.ReportButtonClick(row, col); }

private:
    CGXNotifyGrid& grid;
    CImage bitmap;
};

// The control of the button that collapses and expands a group of rows.
constexpr int CollapseControl(bool collapsed)
{
    return collapsed ? 1035 : 1036;
}

void RegisterCollapseControls(CGXNotifyGrid& grid, eGridBitmap collapsed = BITMAP_TRIANGLE_DOWN,
                              eGridBitmap expanded = BITMAP_TRIANGLE_UP);
