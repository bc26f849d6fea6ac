#pragma once

#include "grid/GridWnd.h"

#include <QTableView>

#include <map>
#include <string>
#include <vector>

// Shows a grid. The toolkit's table has a line for each row that is not hidden, and knows nothing of their contents.
// Rectangles and points are in the client area of the whole view, headers included.
class GridView : public QTableView
{
public:
    // The width is the control's in its template, in dialog units.
    GridView(CGXGridWnd& grid, int templateWidth, QWidget* parent);

    // The view catches up with the grid before it is next painted or asked for a place.
    void Invalidate();
    QRect Reveal(CGXCell cell);

protected:
    // Empty for a hidden cell.
    QRect RectOf(CGXCell cell);
    std::optional<CGXCell> CellAt(QPoint point);
    // In ascending order.
    const std::vector<ROWCOL>& ShownRows();

    void resizeEvent(QResizeEvent* event) override;

    CGXGridWnd& grid;

private:
    class Model;
    class Painter;

    void CatchUp();
    void LayOutColumns();
    int ScaledWidth(ROWCOL col) const;
    int TextWidth(ROWCOL col) const;
    int Measure(const std::string& text, bool bold) const;
    int RoomForColumns() const;

    int templateWidth;
    Model* lines;
    std::vector<ROWCOL> shownRows;
    bool stale = false;
    // Every click lays the columns out anew, which must not mean measuring thousands of names again.
    mutable std::map<std::pair<std::string, bool>, int> measured;
};
