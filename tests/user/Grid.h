#pragma once

#include "grid/GridWnd.h"

#include <Qt>

#include <string>
#include <vector>

// All of these first scroll to their cell. Row 0 and column 0 are the headers.
namespace user
{

void ClickCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, Qt::KeyboardModifiers keys = {});
void DoubleClickCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col);
// On the button, the bitmap or the check box inside the cell.
void ClickCellButton(CGXGridWnd& grid, ROWCOL row, ROWCOL col);
void DragOverRows(CGXGridWnd& grid, ROWCOL first, ROWCOL last, ROWCOL col);

// Clicks the cell and types over its text. The first leaves the edit open, the second ends it with Enter.
void TypeInCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, const std::string& text);
void EnterInCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, const std::string& text);

// The texts of a column in the rows that are not hidden.
std::vector<std::string> ShownTexts(const CGXGridWnd& grid, ROWCOL col);
// The first of those rows with this text. Throws std::invalid_argument when there is none.
ROWCOL RowWith(const CGXGridWnd& grid, ROWCOL col, const std::string& text);

} // namespace user
