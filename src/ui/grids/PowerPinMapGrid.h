#pragma once

#include "ui/grids/NotifyGrid.h"

// The signal pins of a rule under their nets or components, each with its reference pins. Its owner fills it.
class CGXPowerPinMapGrid : public CGXNotifyGrid
{
public:
    static constexpr const char* kClassName = "CGXPowerPinMapGrid";
    static constexpr int kBrowseControl = 1032;

    enum eColumn : ROWCOL
    {
        COLUMN_COLLAPSE = 1,
        COLUMN_GROUP,
        COLUMN_PIN,
        // The pin's component or its net, whichever is not the grouping.
        COLUMN_OTHER_GROUP,
        COLUMN_LOW_PINS,
        COLUMN_HIGH_PINS,
        COLUMN_CONFIRMED
    };

    void SetupPinMapGrid(iGridOwner& gridOwner);

protected:
    bool OnStartEditing(ROWCOL, ROWCOL col) override { return col != COLUMN_PIN; }
    bool OnLButtonDblClkRowCol(ROWCOL, ROWCOL) override { return true; }
};
