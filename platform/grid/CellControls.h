#pragma once

#include "grid/Style.h"

class CGXGridWnd;

// Draws the cells that name it in their style, and answers clicks on them. One object serves all those cells of a grid.
// Rectangles are in pixels.
class CGXControl
{
public:
    explicit CGXControl(CGXGridWnd& grid) : grid(grid) {}
    virtual ~CGXControl() = default;

    // Over the cell's interior colour.
    virtual void Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const;
    virtual CRect GetTextRect(const CRect& cell) const;
    virtual bool IsEditable() const { return false; }

    // Empty for a control without a button.
    virtual CRect GetButtonRect(const CRect&) const { return {}; }
    // Passes the click to the grid's hook.
    virtual void OnClickedButton(ROWCOL row, ROWCOL col);

protected:
    CGXGridWnd& Grid() const { return grid; }

private:
    CGXGridWnd& grid;
};

using CGXStatic = CGXControl;

class CGXEditControl : public CGXControl
{
public:
    using CGXControl::CGXControl;

    bool IsEditable() const override { return true; }
};

// The grid's hook hears of a click once the cell has its new value.
class CGXCheckBox : public CGXControl
{
public:
    using CGXControl::CGXControl;

    void Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const override;
    CRect GetButtonRect(const CRect& cell) const override { return cell; }
    void OnClickedButton(ROWCOL row, ROWCOL col) override;
};

// A push button that fills its cell.
class CGXBitmapButton : public CGXControl
{
public:
    CGXBitmapButton(CGXGridWnd& grid, CImage bitmap) : CGXControl(grid), bitmap(std::move(bitmap)) {}

    void Draw(CDC& dc, const CRect& cell, const CGXStyle& style) const override;
    CRect GetButtonRect(const CRect& cell) const override { return cell; }

private:
    CImage bitmap;
};
