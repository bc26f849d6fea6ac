/*
 * Lays out the columns, then registers the browse and collapse controls and sets the owner.
 */
#include "ui/grids/PowerPinMapGrid.h"

#include "ui/grids/BitmapControls.h"

void CGXPowerPinMapGrid::SetupPinMapGrid(iGridOwner& gridOwner)
{
    // The first entry is column 0, which stays visible here, so the seven after it line up with
    // eColumn from 1.
    SetUpColumns(*this, {{"", 16},
                         {"", 20},
                         {"Net", 80},
                         {"Pin Name", 90},
                         {"Component", 80},
                         {"Low Power-Suppply Pins ...", 177},
                         {"High Power-Supply Pins ...", 177},
                         {"", 20}});
    for (const ROWCOL col : {COLUMN_GROUP, COLUMN_PIN, COLUMN_OTHER_GROUP})
        FitColToText(col);
    RegisterControl(kBrowseControl, std::make_unique<CGridBitmapEdit>(*this, BITMAP_BROWSE));
    RegisterCollapseControls(*this);
    SetOwner(gridOwner);
}
