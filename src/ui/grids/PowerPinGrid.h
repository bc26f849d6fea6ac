#pragma once

#include "ui/grids/NotifyGrid.h"

// A list of supply pins, with arrows that move a pin to the list on the left or on the right. Its owner fills it.
class CGXPowerPinGrid : public CGXNotifyGrid
{
public:
    static constexpr const char* kClassName = "CGXPowerPinGrid";
    static constexpr int kRightArrowControl = 1059;
    static constexpr int kLeftArrowControl = 1060;

    enum eColumn : ROWCOL
    {
        COLUMN_LEFT_ARROW = 1,
        COLUMN_PIN,
        COLUMN_NET,
        COLUMN_VOLT,
        COLUMN_RIGHT_ARROW
    };

    void SetupGrid(iGridOwner& gridOwner);
};
