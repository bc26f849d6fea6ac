#pragma once

#include "grid/CellControls.h"
#include "window/Wnd.h"

#include <map>
#include <memory>
#include <vector>

enum eGridSelection
{
    GRIDSELECT_NONE = 0,
    // Whole rows, by a click or a drag. With the Control key a click adds a row, or takes it out again.
    GRIDSELECT_ROWS = 17
};

constexpr int VK_DELETE = 46;

// A table of cells as a dialog control. Changes cost little: the screen follows once, when it is next needed.
// The user cannot resize or drag rows and columns, and scroll bars appear when the contents need them.
// A row or column that the grid does not have is a broken invariant, and so is a grid made before the kit is readied
// (InitGridKit).
class CGXGridWnd : public CWnd
{
public:
    CGXGridWnd();
    ~CGXGridWnd() override;

    // Neither counts the headers. The rows and columns that stay keep all they have.
    ROWCOL GetRowCount() const { return static_cast<ROWCOL>(rows.size()) - 1; }
    ROWCOL GetColCount() const { return static_cast<ROWCOL>(columns.size()) - 1; }
    void SetRowCount(ROWCOL count);
    void SetColCount(ROWCOL count);
    // Ascending and stable; numbers come first, by their values. A row takes its header and its state along.
    void SortRows(ROWCOL col);

    const CGXStyle& GetStyle(ROWCOL row, ROWCOL col) const;
    void SetStyle(ROWCOL row, ROWCOL col, CGXStyle style);
    const std::string& GetValue(ROWCOL row, ROWCOL col) const { return GetStyle(row, col).value; }
    // These leave the rest of the style as it is.
    void SetValue(ROWCOL row, ROWCOL col, std::string value);
    void SetControl(ROWCOL row, ROWCOL col, int control);
    void SetColours(ROWCOL row, ROWCOL col, COLORREF interior, COLORREF text);

    void RegisterControl(int id, std::unique_ptr<CGXControl> control);

    // In pixels at a font of 8 points; on the screen a column grows with the font, as its dialog does. It is never
    // narrower than its header, and the columns together fill the grid where they can.
    void SetColWidth(ROWCOL col, int width);
    // The column is also never narrower than the longest of its texts.
    void FitColToText(ROWCOL col);

    // Both ends are included; nothing happens when `last` lies before `first`.
    void HideRows(ROWCOL first, ROWCOL last, bool hidden = true);
    bool IsRowHidden(ROWCOL row) const;
    void HideCol(ROWCOL col);

    // Clears the selection. No hook hears of what the program itself does to it.
    void EnableSelection(eGridSelection mode);
    void ClearSelection();
    // In ascending order.
    std::vector<ROWCOL> GetSelectedRows() const;

    std::optional<CGXCell> GetCurrentCell() const { return current; }
    // Takes the text that the user is typing, if any, as leaving the cell does.
    void TransferCurrentCell();

    // Scrolls the cell into view, and returns its place in the client area; empty for a hidden cell.
    CRect ScrollCellInView(ROWCOL row, ROWCOL col);
    const CGXControl& GetControl(ROWCOL row, ROWCOL col) const;

protected:
    // False refuses the edit.
    virtual bool OnStartEditing(ROWCOL /*row*/, ROWCOL /*col*/) { return true; }
    // The cell holds the edited text. An edit that the user abandons does not come here.
    virtual void OnEndEditing(ROWCOL /*row*/, ROWCOL /*col*/) {}
    virtual void OnClickedButtonRowCol(ROWCOL /*row*/, ROWCOL /*col*/) {}
    virtual void OnChangedSelection() {}
    // True from these keeps the grid from acting itself: a double click starts an edit, Delete empties the current
    // cell. A double click on a button is two clicks on it.
    virtual bool OnLButtonDblClkRowCol(ROWCOL /*row*/, ROWCOL /*col*/) { return false; }
    virtual bool OnKeyDown(int /*key*/) { return false; }

    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;

private:
    friend class CGXControl;
    friend class GridInput;
    friend class GridView;

    struct Row
    {
        std::vector<CGXStyle> cells;
        bool hidden = false;
        bool selected = false;
    };

    struct Column
    {
        int width = 0;
        bool fitsText = false;
        bool hidden = false;
    };

    bool Has(ROWCOL row, ROWCOL col) const;
    // Null for a cell that the grid does not have.
    CGXStyle* Change(ROWCOL row, ROWCOL col);
    CGXControl& ControlOf(const CGXStyle& style) const;
    void DropCurrentCell();
    void Invalidate();

    std::vector<Row> rows;
    std::vector<Column> columns;
    std::map<int, std::unique_ptr<CGXControl>> controls;
    eGridSelection selectionMode = GRIDSELECT_NONE;
    std::optional<CGXCell> current;
};
