#pragma once

#include "grid/GridView.h"

#include <QLineEdit>

// Turns the mouse and the keyboard into selections, edits and button clicks on a grid.
class GridInput : public GridView
{
public:
    GridInput(CGXGridWnd& grid, int templateWidth, QWidget* parent);
    ~GridInput() override;

    // Nothing happens in either while no cell is being edited.
    void TakeEdit();
    void AbandonEdit();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    bool OnMouse(const QMouseEvent& event, QPoint point);
    void OnPress(QPoint point, bool adding);
    void OnDoubleClick(QPoint point, bool adding);
    void OnDrag(QPoint point);
    void OnRelease(QPoint point);
    bool OnKey(const QKeyEvent& event);
    bool OnEditorEvent(const QEvent& event);

    std::optional<CGXCell> ButtonAt(QPoint point);
    bool ClickButton(CGXCell cell);

    bool CanBeCurrent(CGXCell cell) const;
    void SetCurrent(CGXCell cell);
    void MoveAcross(int step);
    void MoveDown(int step);

    void StartSelection(ROWCOL row, bool adding);
    void ExtendSelection(ROWCOL row);

    bool StartEdit();

    // A selection being dragged: from its first row to the row under the mouse, rows take the first row's state.
    struct Drag
    {
        ROWCOL first = 0;
        ROWCOL last = 0;
        bool selects = true;
        std::vector<ROWCOL> selectedBefore;
    };

    QLineEdit* editor;
    bool editing = false;
    std::optional<CGXCell> pressedButton;
    std::optional<Drag> drag;
};
