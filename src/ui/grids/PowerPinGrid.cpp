/*
 * Sets up a grid whose rows are selected whole. The empty first entry describes column 0, which is
 * hidden, so the five entries after it match eColumn from 1.
 */
#include "ui/grids/PowerPinGrid.h"

#include "ui/grids/BitmapControls.h"

void CGXPowerPinGrid::SetupGrid(iGridOwner& gridOwner)
{
    EnableSelection(GRIDSELECT_ROWS);
    SetUpColumns(*this, {{}, {"", 35}, {"Pin", 35}, {"Net Name", 65}, {"Volt", 35}, {"", 35}});
    HideCol(0);
    FitColToText(COLUMN_PIN);
    FitColToText(COLUMN_VOLT);
    RegisterControl(kRightArrowControl, std::make_unique<CGridBitmapBtn>(*this, BITMAP_ARROW_RIGHT));
    RegisterControl(kLeftArrowControl, std::make_unique<CGridBitmapBtn>(*this, BITMAP_ARROW_LEFT));
    SetOwner(gridOwner);
}
