/*
 * Plays the user on a grid: it scrolls a cell into view, turns its place into widget coordinates
 * and sends mouse or key input there. Mouse helpers find their cell through one shared step, and
 * the typing helpers build on the click. The readers at the end skip hidden rows, so they report
 * what a user could see.
 */
#include "user/Grid.h"

#include "user/User.h"
#include "window/NativeWindow.h"

#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace user
{

namespace
{

// A hidden cell gives an empty rectangle. That is recorded as a failure, but the caller still goes
// on with it.
QRect Reveal(CGXGridWnd& grid, ROWCOL row, ROWCOL col)
{
    Wait();
    const QRect rect = ToQRect(grid.ScrollCellInView(row, col));
    EXPECT_FALSE(rect.isEmpty()) << "The cell " << row << ", " << col << " is hidden";
    return rect;
}

} // namespace

void ClickCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, Qt::KeyboardModifiers keys)
{
    Click(*WidgetOf(grid), Reveal(grid, row, col).center(), Qt::LeftButton, keys);
}

void DoubleClickCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col)
{
    DoubleClick(*WidgetOf(grid), Reveal(grid, row, col).center());
}

void ClickCellButton(CGXGridWnd& grid, ROWCOL row, ROWCOL col)
{
    const QRect button = ToQRect(grid.GetControl(row, col).GetButtonRect(ToCRect(Reveal(grid, row, col))));
    // Ends this function before the click, which would otherwise land on a meaningless point.
    ASSERT_FALSE(button.isEmpty()) << "The cell " << row << ", " << col << " has no button";
    Click(*WidgetOf(grid), button.center());
}

void DragOverRows(CGXGridWnd& grid, ROWCOL first, ROWCOL last, ROWCOL col)
{
    const QWidget& widget = *WidgetOf(grid);
    QWindow* window = widget.window()->windowHandle();
    // The events go to the top-level window, so the cell's centre is converted from grid to window
    // coordinates. Looking up the last row may scroll the grid while the button is down.
    const auto placeOf = [&](ROWCOL row) { return widget.mapTo(widget.window(), Reveal(grid, row, col).center()); };
    QTest::mousePress(window, Qt::LeftButton, {}, placeOf(first));
    QTest::mouseMove(window, placeOf(last));
    QTest::mouseRelease(window, Qt::LeftButton, {}, placeOf(last));
}

void TypeInCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, const std::string& text)
{
    // The click makes the cell current, so that the typed text goes there.
    ClickCell(grid, row, col);
    Type(grid, text);
}

void EnterInCell(CGXGridWnd& grid, ROWCOL row, ROWCOL col, const std::string& text)
{
    TypeInCell(grid, row, col, text);
    Press(grid, Qt::Key_Return);
}

std::vector<std::string> ShownTexts(const CGXGridWnd& grid, ROWCOL col)
{
    std::vector<std::string> texts;
    // Starts at 1 because row 0 is the header; the row count is itself a valid row.
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    {
        if (!grid.IsRowHidden(row))
            texts.push_back(grid.GetValue(row, col));
    }
    return texts;
}

ROWCOL RowWith(const CGXGridWnd& grid, ROWCOL col, const std::string& text)
{
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    {
        if (!grid.IsRowHidden(row) && grid.GetValue(row, col) == text)
            return row;
    }
    throw std::invalid_argument("No row shows " + text);
}

} // namespace user
