/*
 * Shows the grid in a Qt table whose model holds little more than line counts; the painter takes
 * values and styles straight from the grid. In the grid, row 0 and column 0 are the headers, while
 * the table counts from 0 and leaves hidden rows out, with shownRows leading from table line to
 * grid row. Invalidate marks all this as stale and queues CatchUp, which rebuilds the rows and
 * then the column widths. Methods that answer questions about positions call CatchUp first, so
 * they never use an old layout.
 */
#include "grid/GridView.h"

#include "window/NativeWindow.h"
#include "window/drawing/NativePainter.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace
{

// What a dialog unit measures at the font for which column widths are given.
constexpr double kPixelsPerDialogUnit = 1.5;
// How far a column gives way to the texts of others.
constexpr double kLeastShare = 0.75;
constexpr double kRowHeightInLines = 1.25;
// For the grid line, and for the rounding of a text's width.
constexpr int kColumnSlack = 2;
constexpr int kHeaderBorder = 2;

constexpr COLORREF kSelectedInterior = RGB(48, 120, 190);

// The widest column takes the room that is left over. Room that is wanting comes from the columns that have the most
// to spare, unless a scroll bar is needed anyway.
void FitInto(int room, std::vector<int>& widths, const std::vector<int>& least)
{
    // With widths of 100 and 60, a room of 200 makes them 140 and 60. For a room of 140 and least
    // widths of 70 and 50, the first has 30 to spare against 10 and gives all 20.
    int wanting = std::reduce(widths.begin(), widths.end()) - room;
    if (wanting < 0)
        *std::ranges::max_element(widths) -= wanting;
    // The columns cannot fit even at their least, so they keep their widths and the view scrolls
    // sideways.
    if (std::reduce(least.begin(), least.end()) > room)
        return;

    for (; wanting > 0; --wanting)
    {
        // Entry 0 stands for the row headers and is 0 in both lists. As the least widths fit the
        // room, some column has pixels to spare while any are wanting, so entry 0 is never
        // reduced.
        std::size_t roomiest = 0;
        for (std::size_t col = 1; col < widths.size(); ++col)
        {
            if (widths[col] - least[col] > widths[roomiest] - least[roomiest])
                roomiest = col;
        }
        --widths[roomiest];
    }
}

} // namespace

class GridView::Model : public QAbstractTableModel
{
public:
    explicit Model(GridView& view) : QAbstractTableModel(&view), view(view) {}

    int rowCount(const QModelIndex& = {}) const override { return rows; }
    int columnCount(const QModelIndex& = {}) const override { return columns; }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The grid may have lost columns that the table still has until the next CatchUp.
        if (orientation == Qt::Vertical || section >= view.grid.GetColCount())
            return {};
        const CGXStyle& style = view.grid.GetStyle(0, section + 1);
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignVCenter | (style.text.centred ? Qt::AlignHCenter : Qt::AlignLeft));
        return role == Qt::DisplayRole ? QString::fromStdString(style.value) : QVariant();
    }

    // Lines come and go at the end, which keeps the scroll position.
    void Resize(int newRows, int newColumns)
    {
        if (newColumns != columns)
        {
            // Qt requires the counts to change between the begin and end calls, here and below.
            beginResetModel();
            columns = newColumns;
            endResetModel();
        }
        if (newRows > rows)
        {
            beginInsertRows({}, rows, newRows - 1);
            rows = newRows;
            endInsertRows();
        }
        else if (newRows < rows)
        {
            beginRemoveRows({}, newRows, rows - 1);
            rows = newRows;
            endRemoveRows();
        }
    }

private:
    GridView& view;
    int rows = 0;
    int columns = 0;
};

class GridView::Painter : public QAbstractItemDelegate
{
public:
    explicit Painter(GridView& view) : QAbstractItemDelegate(&view), view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CGXGridWnd& grid = view.grid;
        const CGXCell cell{view.shownRows[index.row()], index.column() + 1};
        // A paint can come between a change of the grid and CatchUp. Cells that are gone are
        // skipped, and CatchUp repaints.
        if (cell.row > grid.GetRowCount() || cell.col > grid.GetColCount())
            return;

        // A copy, because the selection colours are for this paint only and must not reach the
        // grid.
        CGXStyle style = grid.GetStyle(cell.row, cell.col);
        if (grid.rows[cell.row].selected)
        {
            style.interior = kSelectedInterior;
            style.text.colour = kWhite;
        }

        painter->save();
        NativePainter native{*painter, view};
        CDC dc(native);
        const CRect rect = ToCRect(option.rect);
        dc.FillSolidRect(rect, style.interior);
        grid.ControlOf(style).Draw(dc, rect, style);
        if (grid.current == cell && view.hasFocus())
            dc.FrameRect({rect.left, rect.top, rect.right - 1, rect.bottom - 1}, 1, style.text.colour);
        painter->restore();
    }

private:
    GridView& view;
};

GridView::GridView(CGXGridWnd& grid, int templateWidth, QWidget* parent)
    : QTableView(parent), grid(grid), templateWidth(templateWidth), lines(new Model(*this))
{
    setModel(lines);
    setItemDelegate(new Painter(*this));
    // Qt's own selection and editing are off; the grid's rows hold the selection.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);

    const int rowHeight = static_cast<int>(fontMetrics().lineSpacing() * kRowHeightInLines);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
    {
        // Otherwise the style's minimum could override the narrow widths that LayOutColumns sets.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
    }
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight + kHeaderBorder);
}

void GridView::Invalidate()
{
    // Many changes in a row queue a single CatchUp. With the view as context, Qt drops the call if
    // the view is destroyed first.
    if (!std::exchange(stale, true))
        QMetaObject::invokeMethod(
            this, [this] { CatchUp(); }, Qt::QueuedConnection);
}

QRect GridView::Reveal(CGXCell cell)
{
    const QRect rect = RectOf(cell);
    if (rect.isEmpty())
        return {};

    if (cell.row > 0)
    {
        // Scrolling is by lines; a line of a column that is on the screen leaves the other axis alone.
        const auto line = static_cast<int>(std::ranges::lower_bound(shownRows, cell.row) - shownRows.begin());
        scrollTo(lines->index(line, cell.col > 0 ? cell.col - 1 : std::max(columnAt(0), 0)));
    }
    // Asked again because scrolling has moved the cell.
    return RectOf(cell);
}

QRect GridView::RectOf(CGXCell cell)
{
    CatchUp();
    if (grid.rows[cell.row].hidden || grid.columns[cell.col].hidden)
        return {};

    // Starts as the corner where the headers meet, relative to this widget; each axis that is not
    // a header is then replaced.
    QRect rect(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    if (cell.col > 0)
    {
        rect.moveLeft(viewport()->x() + columnViewportPosition(cell.col - 1));
        rect.setWidth(columnWidth(cell.col - 1));
    }
    if (cell.row > 0)
    {
        // The search relies on shownRows being ascending and on hidden rows having returned above.
        const auto line = static_cast<int>(std::ranges::lower_bound(shownRows, cell.row) - shownRows.begin());
        rect.moveTop(viewport()->y() + rowViewportPosition(line));
        rect.setHeight(rowHeight(line));
    }
    return rect;
}

std::optional<CGXCell> GridView::CellAt(QPoint point)
{
    CatchUp();
    const QPoint inside = point - viewport()->pos();
    const int line = rowAt(inside.y());
    const int column = columnAt(inside.x());
    // Negative positions lie in a header, whatever rowAt and columnAt say of them. From 0 on, a
    // missing line means empty space beyond the last row or column.
    if ((inside.y() >= 0 && line < 0) || (inside.x() >= 0 && column < 0))
        return std::nullopt;
    return CGXCell{inside.y() < 0 ? 0 : shownRows[line], inside.x() < 0 ? 0 : column + 1};
}

const std::vector<ROWCOL>& GridView::ShownRows()
{
    CatchUp();
    return shownRows;
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Column widths are in proportion to the view's width.
    Invalidate();
}

void GridView::CatchUp()
{
    // Cleared at the start, so an Invalidate during the layout queues another round.
    if (!std::exchange(stale, false))
        return;

    shownRows.clear();
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    {
        if (!grid.rows[row].hidden)
            shownRows.push_back(row);
    }
    // Comes before the column layout, which needs the columns to exist and reads the height of all
    // rows.
    lines->Resize(static_cast<int>(shownRows.size()), grid.GetColCount());
    LayOutColumns();
    updateGeometries();
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

void GridView::LayOutColumns()
{
    verticalHeader()->setFixedWidth(ScaledWidth(0));
    verticalHeader()->setHidden(grid.columns[0].hidden);

    std::vector<int> least(grid.columns.size());
    std::vector<int> widths(grid.columns.size());
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
    {
        // A column scaled to 100 with a text of 60 may shrink to 75; with a text of 120 it starts
        // at 120 and cannot shrink.
        least[col] = std::max(TextWidth(col), static_cast<int>(ScaledWidth(col) * kLeastShare));
        widths[col] = std::max(ScaledWidth(col), least[col]);
    }

    FitInto(RoomForColumns() - ScaledWidth(0), widths, least);
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
    {
        setColumnHidden(col - 1, grid.columns[col].hidden);
        setColumnWidth(col - 1, widths[col]);
    }
}

int GridView::ScaledWidth(ROWCOL col) const
{
    // A template of 200 units stands for 300 pixels, so in a view 600 wide a column of 50 gets
    // 100.
    const double scale = width() / (templateWidth * kPixelsPerDialogUnit);
    return grid.columns[col].hidden ? 0 : static_cast<int>(grid.columns[col].width * scale);
}

int GridView::TextWidth(ROWCOL col) const
{
    if (grid.columns[col].hidden)
        return 0;

    int longest = 0;
    // The header in row 0 always counts, the other rows only where the column is to fit its text.
    const ROWCOL lastRow = grid.columns[col].fitsText ? grid.GetRowCount() : 0;
    for (ROWCOL row = 0; row <= lastRow; ++row)
    {
        const CGXStyle& style = grid.GetStyle(row, col);
        // An empty rectangle comes back with a negative width, which is the control's margins: 6
        // for the 3 on each side of plain text.
        const int margins = -grid.ControlOf(style).GetTextRect({}).Width();
        longest = std::max(longest, Measure(style.value, style.text.bold) + margins);
    }
    return longest + kColumnSlack;
}

int GridView::Measure(const std::string& text, bool bold) const
{
    // Every layout measures all these texts again, so results are kept. The key has no font in it
    // and relies on the view's font staying the same.
    const auto [entry, isNew] = measured.try_emplace({text, bold});
    if (isNew)
    {
        QFont textFont = font();
        textFont.setBold(bold);
        entry->second = QFontMetrics(textFont).horizontalAdvance(QString::fromStdString(text));
    }
    return entry->second;
}

int GridView::RoomForColumns() const
{
    const int rowsHeight = horizontalHeader()->height() + verticalHeader()->length();
    // Worked out from the heights, since the scroll bar is brought up to date only after the
    // columns are laid out.
    const bool scrolls = rowsHeight > height() - 2 * frameWidth();
    return width() - 2 * frameWidth() - (scrolls ? verticalScrollBar()->sizeHint().width() : 0);
}
