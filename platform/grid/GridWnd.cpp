/*
 * Keeps a table of cells, with the headers in row 0 and column 0, and tells the on-screen widget,
 * once there is one, that it is out of date. Writes to cells go through Change, which marks the
 * view stale and then checks the bounds; reads get an empty style for a cell outside the table.
 * The current cell is held as a row and column number, so it is dropped before rows are sorted or
 * removed and before the columns are resized. Without a window the table works the same, and only
 * the updates of the screen fall away.
 */
#include "grid/GridWnd.h"

#include "grid/GridInput.h"
#include "grid/GridKit.h"
#include "system/Assert.h"
#include "system/String.h"
#include "window/NativeWindow.h"
#include "window/dialogs/DialogTemplate.h"

#include <algorithm>
#include <tuple>

namespace
{

// False sorts before true, so numbers lead: "-3" gives (false, -3.0, "-3"), "12" gives (false,
// 12.0, "12") and "Bar" gives (true, 0.0, "bar"). Only the first character after leading signs and
// dots decides, so "3rd" counts as a number, and "-" or an empty text does not.
auto SortKey(const std::string& text)
{
    const std::size_t digit = text.find_first_not_of("+-.");
    const bool isNumber = digit != std::string::npos && text[digit] >= '0' && text[digit] <= '9';
    return std::tuple(!isNumber, isNumber ? ParseDouble(text) : 0.0, QString::fromStdString(text).toCaseFolded());
}

} // namespace

CGXGridWnd::CGXGridWnd() : rows(1)
{
    // The header row already exists, so this gives it its one cell, the corner at row 0 and column
    // 0.
    SetColCount(0);
    // The factory has to register a control under kTextControl, because ControlOf falls back on
    // that one.
    if (CGXControlFactory* factory = GetGridControlFactory())
        factory->RegisterAllControls(*this);
    else
        SSM_FAIL("The grid kit is not initialised");
}

// The view reads the cells, so it goes first.
CGXGridWnd::~CGXGridWnd()
{
    CWnd::DestroyWindow();
}

void CGXGridWnd::SetRowCount(ROWCOL count)
{
    if (count < GetRowCount())
        DropCurrentCell();
    // The extra row is the header. A new row gets a cell for each column, since Has checks a
    // column against `columns` and not against the row itself.
    rows.resize(count + 1, Row{std::vector<CGXStyle>(columns.size())});
    Invalidate();
}

void CGXGridWnd::SetColCount(ROWCOL count)
{
    DropCurrentCell();
    columns.resize(count + 1);
    for (Row& row : rows)
        row.cells.resize(columns.size());
    Invalidate();
}

void CGXGridWnd::SortRows(ROWCOL col)
{
    if (!Has(0, col))
        return;
    DropCurrentCell();
    // Starting behind the first row keeps the column headers on top.
    std::stable_sort(rows.begin() + 1, rows.end(), [col](const Row& a, const Row& b) {
        return SortKey(a.cells[col].value) < SortKey(b.cells[col].value);
    });
    Invalidate();
}

const CGXStyle& CGXGridWnd::GetStyle(ROWCOL row, ROWCOL col) const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const CGXStyle kNoStyle;
    return Has(row, col) ? rows[row].cells[col] : kNoStyle;
}

void CGXGridWnd::SetStyle(ROWCOL row, ROWCOL col, CGXStyle style)
{
    if (CGXStyle* cell = Change(row, col))
        *cell = std::move(style);
}

void CGXGridWnd::SetValue(ROWCOL row, ROWCOL col, std::string value)
{
    if (CGXStyle* cell = Change(row, col))
        cell->value = std::move(value);
}

void CGXGridWnd::SetControl(ROWCOL row, ROWCOL col, int control)
{
    if (CGXStyle* cell = Change(row, col))
        cell->control = control;
}

void CGXGridWnd::SetColours(ROWCOL row, ROWCOL col, COLORREF interior, COLORREF text)
{
    if (CGXStyle* cell = Change(row, col))
    {
        cell->interior = interior;
        cell->text.colour = text;
    }
}

void CGXGridWnd::RegisterControl(int id, std::unique_ptr<CGXControl> control)
{
    controls[id] = std::move(control);
}

void CGXGridWnd::SetColWidth(ROWCOL col, int width)
{
    // The cell itself is not needed here; Change serves for its bounds check and to mark the view
    // stale.
    if (Change(0, col))
        columns[col].width = width;
}

void CGXGridWnd::FitColToText(ROWCOL col)
{
    if (Change(0, col))
        columns[col].fitsText = true;
}

void CGXGridWnd::HideRows(ROWCOL first, ROWCOL last, bool hidden)
{
    // Stops at the first row outside the grid: with 5 rows, hiding 2 to 9 hides 2 to 5 and reports
    // row 6 once.
    for (ROWCOL row = first; row <= last && Change(row, 0); ++row)
    {
        rows[row].hidden = hidden;
        if (hidden && current && current->row == row)
            DropCurrentCell();
    }
}

bool CGXGridWnd::IsRowHidden(ROWCOL row) const
{
    return Has(row, 0) && rows[row].hidden;
}

void CGXGridWnd::HideCol(ROWCOL col)
{
    if (Change(0, col))
        columns[col].hidden = true;
}

void CGXGridWnd::EnableSelection(eGridSelection mode)
{
    selectionMode = mode;
    ClearSelection();
}

void CGXGridWnd::ClearSelection()
{
    for (Row& row : rows)
        row.selected = false;
    Invalidate();
}

std::vector<ROWCOL> CGXGridWnd::GetSelectedRows() const
{
    std::vector<ROWCOL> selected;
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
    {
        if (rows[row].selected)
            selected.push_back(row);
    }
    return selected;
}

void CGXGridWnd::TransferCurrentCell()
{
    if (IsWindow())
        WidgetOf<GridInput>(*this)->TakeEdit();
}

CRect CGXGridWnd::ScrollCellInView(ROWCOL row, ROWCOL col)
{
    return IsWindow() && Has(row, col) ? ToCRect(WidgetOf<GridView>(*this)->Reveal({row, col})) : CRect{};
}

const CGXControl& CGXGridWnd::GetControl(ROWCOL row, ROWCOL col) const
{
    return ControlOf(GetStyle(row, col));
}

void CGXGridWnd::CreateControl(CWnd& dialog, const ControlTemplate& entry)
{
    // The same widget is later fetched as GridInput for edits and as GridView for display.
    AttachWidget(*this, new GridInput(*this, entry.place.width, WidgetOf(dialog)));
    Invalidate();
}

bool CGXGridWnd::Has(ROWCOL row, ROWCOL col) const
{
    const bool inside = row >= 0 && row <= GetRowCount() && col >= 0 && col <= GetColCount();
    // The assertion returns if the handler lets the run go on, so callers must still heed the
    // result.
    SSM_ASSERT(inside, "The grid has no such cell");
    return inside;
}

// The pointer holds only until rows or columns are next resized or sorted.
CGXStyle* CGXGridWnd::Change(ROWCOL row, ROWCOL col)
{
    Invalidate();
    return Has(row, col) ? &rows[row].cells[col] : nullptr;
}

CGXControl& CGXGridWnd::ControlOf(const CGXStyle& style) const
{
    const auto found = controls.find(style.control);
    return found != controls.end() ? *found->second : *controls.at(kTextControl);
}

// The functions that resize or sort call this first, so that an edit ends while its cell is still
// in place.
void CGXGridWnd::DropCurrentCell()
{
    if (IsWindow())
        WidgetOf<GridInput>(*this)->AbandonEdit();
    current.reset();
}

void CGXGridWnd::Invalidate()
{
    if (IsWindow())
        WidgetOf<GridView>(*this)->Invalidate();
}
