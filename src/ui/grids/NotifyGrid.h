#pragma once

#include "grid/GridWnd.h"
#include "window/dialogs/DialogTemplate.h"

#include <functional>
#include <initializer_list>
#include <string>

// The entry for a grid in a dialog template. The dialog's control is then an object of the grid's class, made by the
// window class `Grid::kClassName` and deleted with the dialog's window.
template <class Grid>
ControlTemplate GridControl(int id, DialogPlace place)
{
    RegisterWindowClass<Grid>(Grid::kClassName);
    return {id, CONTROL_CUSTOM, Grid::kClassName, place};
}

// The interior of cells that only name or explain something.
constexpr COLORREF kLabelInterior = RGB(200, 200, 200);

// A text that the user can only read.
CGXStyle LabelCell(std::string text, COLORREF interior = kWhite);
CGXStyle CheckBoxCell(bool checked);

struct GridColumn
{
    const char* header = "";
    int width = 0;
    bool centred = false;
};

// Gives a grid its columns, from column 0 on.
void SetUpColumns(CGXGridWnd& grid, std::initializer_list<GridColumn> columns);

class CGXNotifyGrid;

// Each answers whether it has made use of the click.
class iGridOwner
{
public:
    virtual bool OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) = 0;
    // Row 0 stands for a column header.
    virtual bool OnGridDblClk(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) = 0;

protected:
    ~iGridOwner() = default;
};

// A grid whose rows show records of its owner, and which reports button clicks and double clicks to it.
class CGXNotifyGrid : public CGXGridWnd
{
public:
    void SetOwner(iGridOwner& newOwner) { owner = &newOwner; }
    // Hears of every change that the user makes to the selection.
    void SetSelectionHandler(std::function<void()> handler) { selectionChanged = std::move(handler); }
    void ReportButtonClick(ROWCOL row, ROWCOL col);

    // The index of the record that a row shows. It is kept in the row's header, so it follows the row in a sort.
    void SetRowHeaderValue(ROWCOL row, int value);
    // -1, after a failed assertion, for a row that was given none.
    int GetRowHeaderValue(ROWCOL row) const;

    // Colours every cell of a row but its header. Marked wins over greyed.
    void StyleRow(ROWCOL row, bool marked, bool greyed = false);

protected:
    void OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override { ReportButtonClick(row, col); }
    bool OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col) override;
    bool OnKeyDown(int key) override;
    void OnChangedSelection() override;

private:
    iGridOwner* owner = nullptr;
    std::function<void()> selectionChanged;
};
