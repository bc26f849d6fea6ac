/*
 * Works a grid in a shown dialog as a user would, with clicks, keys and drags, and checks the
 * cells, the selection and the hooks that run. The grid of the fixture overrides the hooks of
 * CGXGridWnd to log each call as a line of text. TakeCalls hands over that log and empties it, so
 * an expectation covers just what happened since the last one. Rows and columns count from 1, and
 * 0 is the header.
 */
#include "user/Grid.h"
#include "grid/GridWnd.h"
#include "support/Assertions.h"
#include "system/String.h"
#include "user/User.h"
#include "window/Application.h"

#include <QApplication>
#include <QFont>
#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kGrid = 100;
constexpr ROWCOL kText = 1;
constexpr ROWCOL kLabel = 2;
constexpr ROWCOL kBox = 3;

class RecordingGrid : public CGXGridWnd
{
public:
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    // The answer of OnStartEditing, which is asked again for each edit, so a test can change it
    // while the grid is shown.
    bool allowsEditing = true;

private:
    bool OnStartEditing(ROWCOL row, ROWCOL) override
    {
        calls.push_back(Format("edit %d", row));
        return allowsEditing;
    }

    bool OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col) override
    {
        calls.push_back(Format("double click %d %d", row, col));
        return false;
    }

    // The value is read back from the cell inside the hook, so the log also proves that the new
    // text is in place before the hook runs.
    void OnEndEditing(ROWCOL row, ROWCOL col) override { calls.push_back("took " + GetValue(row, col)); }
    void OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override { calls.push_back("button " + GetValue(row, col)); }
    void OnChangedSelection() override { calls.push_back("selected"); }

    std::vector<std::string> calls;
};

// A hundred rows, "1" to "100", of which the window shows a few.
class GridDialog : public CDialog
{
public:
    GridDialog()
        : CDialog({"Grid",
                   {200, 100},
                   {{kGrid, CONTROL_CUSTOM, "", {0, 0, 200, 80}}, {IDOK, CONTROL_BUTTON, "OK", {0, 84, 50, 14}}}})
    {
        DDX_Control(kGrid, grid);
        Create();
        grid.SetColCount(kBox);
        // Starts at 0 to give the header column a width too.
        for (ROWCOL col = 0; col <= kBox; ++col)
            grid.SetColWidth(col, col == kText ? 100 : 40);
        grid.SetRowCount(100);
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        {
            grid.SetValue(row, kText, std::to_string(row));
            grid.SetStyle(row, kLabel, {.value = "label", .enabled = false});
            grid.SetControl(row, kBox, kCheckBoxControl);
        }
        ShowWindow();
    }

    RecordingGrid grid;
};

class Grid : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse. The application must come first,
    // since Qt needs it before any window is made and until the last is gone.
    CApplication application{APP_INTERACTIVE};
    GridDialog dialog;
    RecordingGrid& grid = dialog.grid;
};

TEST_F(Grid, AnEditIsTakenByEnterOrByLeavingTheCell)
{
    user::EnterInCell(grid, 90, kText, "enter");
    user::TypeInCell(grid, 91, kText, "arrow");
    user::Press(grid, Qt::Key_Down);
    // Down has taken the edit in row 91 and moved to row 92, so typing starts an edit there
    // without a click.
    user::Type(grid, "click");
    user::ClickCell(grid, 90, kLabel);
    user::TypeInCell(grid, 93, kText, "tab");
    user::Press(grid, Qt::Key_Tab);

    EXPECT_THAT(grid.TakeCalls(), ElementsAre("edit 90", "took enter", "edit 91", "took arrow", "edit 92", "took click",
                                              "edit 93", "took tab"));
    // Enter must end with the cell. If it went on to the dialog, it would press OK and close it.
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(Grid, EscapeAbandonsTheEditBeforeItReachesTheDialog)
{
    user::TypeInCell(grid, 1, kText, "lost");
    user::Press(grid, Qt::Key_Escape);
    EXPECT_EQ(grid.GetValue(1, kText), "1");
    EXPECT_THAT(grid.TakeCalls(), ElementsAre("edit 1"));
    EXPECT_TRUE(dialog.IsWindowVisible());

    // With no edit open, the same key now reaches the dialog and closes it.
    user::Press(grid, Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(Grid, DeleteEmptiesOnlyACellThatMayBeEdited)
{
    user::ClickCell(grid, 1, kLabel);
    user::Press(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetValue(1, kLabel), "label");

    grid.allowsEditing = false;
    user::ClickCell(grid, 1, kText);
    user::Press(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetValue(1, kText), "1");

    grid.allowsEditing = true;
    // The cell is still the current one from the click above, so only the answer of the hook has
    // changed.
    user::Press(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetValue(1, kText), "");
}

TEST_F(Grid, RemovingTheRowThatIsBeingEditedDropsTheEdit)
{
    user::TypeInCell(grid, 100, kText, "lost");
    grid.SetRowCount(2);
    // Pressing OK leaves the grid, which would take an edit that was still open. That no "took"
    // follows shows that the edit went with its row.
    user::Click(dialog, IDOK);
    EXPECT_THAT(grid.TakeCalls(), ElementsAre("edit 100"));
}

TEST_F(Grid, ACheckBoxTogglesBeforeItsHookUnlessItIsDisabled)
{
    grid.SetStyle(2, kBox, {.control = kCheckBoxControl, .enabled = false});
    user::ClickCellButton(grid, 2, kBox);
    user::ClickCellButton(grid, 1, kBox);
    user::Press(grid, Qt::Key_Space);
    user::DoubleClickCell(grid, 3, kBox);
    // The disabled box in row 2 logs nothing. Row 1 goes to 1 by the click and back to 0 by the
    // space bar. The double click on row 3 counts as two toggles and does not reach
    // OnLButtonDblClkRowCol.
    EXPECT_THAT(grid.TakeCalls(), ElementsAre("button 1", "button 0", "button 1", "button 0"));
}

TEST_F(Grid, RowsAreSelectedByClicksDragsAndKeys)
{
    user::ClickCell(grid, 1, 0);
    EXPECT_THAT(grid.GetSelectedRows(), IsEmpty());

    grid.EnableSelection(GRIDSELECT_ROWS);
    user::ClickCell(grid, 1, 0);
    user::ClickCell(grid, 70, kLabel, Qt::ControlModifier);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(1, 70));
    EXPECT_THAT(grid.TakeCalls(), ElementsAre("selected", "selected"));

    user::ClickCell(grid, 0, kText);
    // The click on the header above has left the selection alone, so this one finds row 1 selected
    // and takes it out.
    user::ClickCell(grid, 1, kLabel, Qt::ControlModifier);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(70));

    grid.HideRows(3, 4);
    user::DragOverRows(grid, 6, 2, kLabel);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(2, 5, 6));

    // The keys go on from row 6, where the drag began: up to 5, then over the hidden 4 and 3 to 2.
    // From the end of the drag they would have passed row 2.
    user::Press(grid, Qt::Key_Up);
    user::Press(grid, Qt::Key_Up);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(2));
    user::Press(grid, Qt::Key_End);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(grid.GetRowCount()));
    user::Press(grid, Qt::Key_Home);
    EXPECT_THAT(grid.GetSelectedRows(), ElementsAre(1));
}

TEST_F(Grid, ClicksFindTheirCellsPastHiddenRowsAndColumns)
{
    grid.HideRows(1, 50);
    grid.HideCol(0);
    grid.HideCol(kText);
    user::DoubleClickCell(grid, 80, kLabel);
    user::DoubleClickCell(grid, 0, kBox);
    // The hooks are given the numbers of the row and column themselves, not their places among the
    // shown ones.
    EXPECT_THAT(grid.TakeCalls(), ElementsAre("double click 80 2", "double click 0 3"));
}

TEST_F(Grid, SortsNumbersByValueAndTakesEachRowsStateAlong)
{
    const char* values[] = {"b", "12.00 v", "A", "-5.00 v", "3.30 v"};
    grid.SetRowCount(5);
    for (ROWCOL row = 1; row <= 5; ++row)
    {
        grid.SetValue(row, kText, values[row - 1]);
        grid.SetStyle(row, 0, {.itemValue = row});
    }
    grid.HideRows(5, 5);

    grid.SortRows(kText);
    // "3.30 v" was hidden in row 5 and stays hidden where it lands. If the hiding had stayed with
    // row 5, "b" would be missing instead.
    EXPECT_THAT(user::ShownTexts(grid, kText), ElementsAre("-5.00 v", "12.00 v", "A", "b"));
    // The first row is now the former row 4, "-5.00 v".
    EXPECT_EQ(grid.GetStyle(1, 0).itemValue, 4);
}

TEST_F(Grid, ColumnsGrowWithTheFontAndWithTheirTexts)
{
    const int before = grid.ScrollCellInView(1, kLabel).Width();

    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * 2);
    QApplication::setFont(font);
    // A second dialog is built because the columns get their widths while it is made, under the
    // font of that moment. The quarter leaves room for rounding.
    EXPECT_NEAR(GridDialog().grid.ScrollCellInView(1, kLabel).Width(), 2 * before, before / 4);

    // Row 50 is out of view, so the fit has to measure more than the rows on show.
    grid.SetValue(50, kLabel, "a label that is far too long for its column");
    grid.FitColToText(kLabel);
    EXPECT_GT(grid.ScrollCellInView(1, kLabel).Width(), 3 * before);
}

TEST_F(Grid, ACellThatDoesNotExistIsReported)
{
    const ExpectedAssertions assertions;
    grid.SetValue(101, kText, "none");
    EXPECT_EQ(grid.GetValue(1, kBox + 1), "");
    // One message for the write below the last row and one for the read past the last column. The
    // write is dropped and the read gives an empty text.
    EXPECT_EQ(assertions.Messages().size(), 2U);
}

} // namespace
