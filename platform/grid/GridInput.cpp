/*
 * Receives the mouse events of the cells and both headers through an event filter, and keys
 * through the view or the editor. A press sets grid.current and then arms a button, starts a row
 * selection or opens the editor; moves extend the selection and the release fires the button. One
 * line editor serves all cells, and the text in it belongs to grid.current while `editing` is set.
 * An edit must therefore be taken or abandoned before the current cell changes.
 */
#include "grid/GridInput.h"

#include "window/NativeWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

GridInput::GridInput(CGXGridWnd& grid, int templateWidth, QWidget* parent)
    : GridView(grid, templateWidth, parent), editor(new QLineEdit(viewport()))
{
    editor->setFrame(false);
    editor->hide();
    editor->installEventFilter(this);
    // The headers show row 0 and column 0 in widgets of their own, so the viewport alone would
    // miss presses there.
    for (QWidget* area : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()})
        area->installEventFilter(this);
}

// The editor loses the focus as it goes, which must not reach the grid's hooks.
GridInput::~GridInput()
{
    editor->removeEventFilter(this);
}

void GridInput::TakeEdit()
{
    if (!editing)
        return;
    // Closing first clears `editing`, so the loss of focus that it causes finds nothing more to
    // take. The editor keeps its text while hidden.
    AbandonEdit();
    const CGXCell cell = *grid.current;
    grid.SetValue(cell.row, cell.col, editor->text().toStdString());
    grid.OnEndEditing(cell.row, cell.col);
}

void GridInput::AbandonEdit()
{
    // The flag falls before the focus moves. Otherwise the editor's FocusOut would come back
    // through TakeEdit and store the text that is being abandoned.
    if (!std::exchange(editing, false))
        return;
    if (window()->focusWidget() == editor)
        setFocus();
    editor->hide();
}

bool GridInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor)
        return OnEditorEvent(*event);

    const auto* area = qobject_cast<QWidget*>(watched);
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    const bool isCellArea =
        area == viewport() || area == horizontalHeader()->viewport() || area == verticalHeader()->viewport();
    // Points are mapped to this widget, the coordinates that CellAt and RectOf use for headers and
    // cells alike.
    if (mouse && isCellArea)
        return OnMouse(*mouse, area->mapTo(this, mouse->pos()));
    return GridView::eventFilter(watched, event);
}

void GridInput::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape go on to the dialog.
    event->setAccepted(OnKey(*event));
}

void GridInput::scrollContentsBy(int dx, int dy)
{
    // The editor was placed for the old scroll position, so the edit ends before the cells move.
    TakeEdit();
    GridView::scrollContentsBy(dx, dy);
}

bool GridInput::OnMouse(const QMouseEvent& event, QPoint point)
{
    const bool adding = event.modifiers().testFlag(Qt::ControlModifier);
    // Moves are tested first because button() is NoButton for them, and the next test would drop
    // them.
    if (event.type() == QEvent::MouseMove)
        OnDrag(point);
    else if (event.button() != Qt::LeftButton)
        return true;
    else if (event.type() == QEvent::MouseButtonPress)
        OnPress(point, adding);
    else if (event.type() == QEvent::MouseButtonDblClick)
        OnDoubleClick(point, adding);
    else if (event.type() == QEvent::MouseButtonRelease)
        OnRelease(point);
    return true;
}

void GridInput::OnPress(QPoint point, bool adding)
{
    TakeEdit();
    setFocus();
    pressedButton = ButtonAt(point);
    const std::optional<CGXCell> cell = CellAt(point);
    if (!cell || cell->row == 0)
        return;

    // Must be read before SetCurrent: only a press on the cell that was already current opens the
    // editor.
    const bool wasCurrent = grid.current == cell;
    SetCurrent(*cell);
    if (pressedButton)
        return;
    if (grid.selectionMode == GRIDSELECT_ROWS)
        StartSelection(cell->row, adding);
    else if (wasCurrent)
        StartEdit();
}

void GridInput::OnDoubleClick(QPoint point, bool adding)
{
    const std::optional<CGXCell> cell = CellAt(point);
    // Qt sends a double click in place of the second press, so a button hit twice quickly has to
    // be armed again here.
    if (ButtonAt(point))
        OnPress(point, adding);
    else if (cell && !grid.OnLButtonDblClkRowCol(cell->row, cell->col) && grid.current == cell)
        StartEdit();
}

void GridInput::OnDrag(QPoint point)
{
    if (!drag || ShownRows().empty())
        return;

    // Beyond an edge the next line is taken, which scrolls the grid.
    const int y = std::clamp(point.y() - viewport()->y(), -1, viewport()->height());
    const int line = rowAt(y);
    // There is no line above the first or below the last, so the outermost shown row is taken
    // there.
    const ROWCOL row = line >= 0 ? ShownRows()[line] : y < 0 ? ShownRows().front() : ShownRows().back();
    // Moves within one row would otherwise call the selection hook again and again.
    if (row == drag->last)
        return;
    // Naming the leftmost visible column keeps the grid from scrolling sideways.
    Reveal({row, std::max(columnAt(0), 0) + 1});
    ExtendSelection(row);
}

void GridInput::OnRelease(QPoint point)
{
    drag.reset();
    const std::optional<CGXCell> pressed = std::exchange(pressedButton, std::nullopt);
    // A button fires only if the release is on the one that was pressed. `pressed` is tested by
    // itself because two empty values compare equal.
    if (pressed && ButtonAt(point) == pressed)
        ClickButton(*pressed);
}

bool GridInput::OnKey(const QKeyEvent& event)
{
    const int pageLines = std::max(viewport()->height() / verticalHeader()->defaultSectionSize(), 1);
    switch (event.key())
    {
    case Qt::Key_Left:
        MoveAcross(-1);
        return true;
    case Qt::Key_Right:
        MoveAcross(1);
        return true;
    case Qt::Key_Up:
        MoveDown(-1);
        return true;
    case Qt::Key_Down:
        MoveDown(1);
        return true;
    case Qt::Key_PageUp:
        MoveDown(-pageLines);
        return true;
    case Qt::Key_PageDown:
        MoveDown(pageLines);
        return true;
    case Qt::Key_Home:
        // A step of all rows overshoots on purpose; MoveDown clamps it to the first shown row.
        MoveDown(-grid.GetRowCount());
        return true;
    case Qt::Key_End:
        MoveDown(grid.GetRowCount());
        return true;
    case Qt::Key_F2:
        return StartEdit();
    case Qt::Key_Space:
        return grid.current && ClickButton(*grid.current);
    case Qt::Key_Delete:
        // Clearing runs as a whole edit, so read-only cells stay as they are and the start and end
        // hooks are called.
        if (!grid.OnKeyDown(VK_DELETE) && StartEdit())
        {
            editor->clear();
            TakeEdit();
        }
        return true;
    default:
        if (event.text().isEmpty() || !event.text().front().isPrint() || !StartEdit())
            return false;
        // The typed character replaces the old value instead of being added to it.
        editor->setText(event.text());
        return true;
    }
}

bool GridInput::OnEditorEvent(const QEvent& event)
{
    // The editor's own context menu takes the focus too.
    if (event.type() == QEvent::FocusOut && static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason)
        TakeEdit();
    if (event.type() != QEvent::KeyPress)
        return false;

    const auto& key = static_cast<const QKeyEvent&>(event);
    switch (key.key())
    {
    case Qt::Key_Escape:
        AbandonEdit();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TakeEdit();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The text must be stored before OnKey moves the current cell, as TakeEdit writes to that
        // cell.
        TakeEdit();
        return OnKey(key);
    default:
        return false;
    }
}

std::optional<CGXCell> GridInput::ButtonAt(QPoint point)
{
    const std::optional<CGXCell> cell = CellAt(point);
    if (!cell || cell->row == 0 || !CanBeCurrent(*cell))
        return std::nullopt;
    const CRect button = grid.GetControl(cell->row, cell->col).GetButtonRect(ToCRect(RectOf(*cell)));
    return ToQRect(button).contains(point) ? cell : std::nullopt;
}

bool GridInput::ClickButton(CGXCell cell)
{
    CGXControl& control = grid.ControlOf(grid.GetStyle(cell.row, cell.col));
    // Space arrives here for cells without a button too; false then leaves the key unaccepted.
    if (!CanBeCurrent(cell) || ToQRect(control.GetButtonRect(ToCRect(RectOf(cell)))).isEmpty())
        return false;
    control.OnClickedButton(cell.row, cell.col);
    return true;
}

bool GridInput::CanBeCurrent(CGXCell cell) const
{
    return cell.col == 0 || (!grid.columns[cell.col].hidden && grid.GetStyle(cell.row, cell.col).enabled);
}

// Where whole rows are selected, the row's header stands in for a cell that cannot be the current one.
void GridInput::SetCurrent(CGXCell cell)
{
    if (CanBeCurrent(cell))
        grid.current = cell;
    else if (grid.selectionMode == GRIDSELECT_ROWS)
        grid.current = {cell.row, 0};
    viewport()->update();
}

void GridInput::MoveAcross(int step)
{
    if (!grid.current)
        return MoveDown(1);

    CGXCell cell = *grid.current;
    // Passes over hidden and disabled cells. If none is left in this direction, the current cell
    // stays.
    for (cell.col += step; cell.col >= 1 && cell.col <= grid.GetColCount(); cell.col += step)
    {
        if (CanBeCurrent(cell))
        {
            SetCurrent(cell);
            Reveal(cell);
            return;
        }
    }
}

void GridInput::MoveDown(int step)
{
    const std::vector<ROWCOL>& shown = ShownRows();
    if (shown.empty())
        return;

    const CGXCell from = grid.current.value_or(CGXCell{});
    const auto fromLine = std::ranges::upper_bound(shown, from.row) - shown.begin() - 1;
    const ROWCOL row = shown[std::clamp<std::ptrdiff_t>(fromLine + step, 0, std::ssize(shown) - 1)];
    // Column 0 is a stopgap from which MoveAcross looks for the first usable cell; it remains if
    // the row has none.
    grid.current = {row, CanBeCurrent({row, from.col}) ? from.col : 0};
    if (grid.current->col == 0)
        MoveAcross(1);
    Reveal(*grid.current);
    viewport()->update();

    if (grid.selectionMode == GRIDSELECT_ROWS)
    {
        StartSelection(row, false);
        // No mouse button is held, so later moves must not extend this selection.
        drag.reset();
    }
}

void GridInput::StartSelection(ROWCOL row, bool adding)
{
    // With rows 2, 3 and 4 selected, adding from row 3 deselects: dragged to row 5, only row 2
    // stays selected, and dragged back to row 3, row 4 returns. Without adding, nothing is
    // remembered and all other rows are deselected.
    drag = adding ? Drag{row, row, !grid.rows[row].selected, grid.GetSelectedRows()} : Drag{row, row};
    ExtendSelection(row);
}

void GridInput::ExtendSelection(ROWCOL row)
{
    drag->last = row;
    const auto [top, bottom] = std::minmax(drag->first, drag->last);
    for (ROWCOL each = 1; each <= grid.GetRowCount(); ++each)
    {
        const bool dragged = each >= top && each <= bottom && !grid.rows[each].hidden;
        // Each step is worked out from the state before the drag, so rows that it leaves again get
        // that state back. The binary search needs selectedBefore in ascending order.
        grid.rows[each].selected = dragged ? drag->selects : std::ranges::binary_search(drag->selectedBefore, each);
    }
    viewport()->update();
    grid.OnChangedSelection();
}

bool GridInput::StartEdit()
{
    if (editing || !grid.current || grid.current->col == 0)
        return false;

    const CGXCell cell = *grid.current;
    const CGXStyle& style = grid.GetStyle(cell.row, cell.col);
    const bool editable = style.enabled && !style.readOnly && grid.ControlOf(style).IsEditable();
    // The hook comes last, so it is asked only about cells that can be edited, and it can still
    // refuse.
    if (!editable || !grid.OnStartEditing(cell.row, cell.col))
        return false;

    // Reveal may scroll, which calls TakeEdit; that does nothing because `editing` is not set
    // until the end. Its rectangle is relative to this widget, while the editor lies in the
    // viewport.
    editor->setGeometry(Reveal(cell).translated(-viewport()->pos()).adjusted(0, 0, -1, -1));
    editor->setText(QString::fromStdString(grid.GetValue(cell.row, cell.col)));
    editor->selectAll();
    editor->show();
    editor->setFocus();
    editing = true;
    return true;
}
