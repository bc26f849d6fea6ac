#pragma once

#include "ui/grids/NotifyGrid.h"
#include "ui/nets/RuleNetRows.h"

// One of the two lists of the Specify Rule Nets dialog.
class CGXClassNetGrid : public CGXNotifyGrid
{
public:
    static constexpr const char* kClassName = "CGXClassNetGrid";

    enum eColumn
    {
        COLUMN_ICON = 1,
        COLUMN_BUTTON = 2,
        COLUMN_NAME = 3
    };

    void SetupGrid(iGridOwner& owner);

    // Everything but the row's colours. A net under its class is indented in any case.
    void FillGridRow(ROWCOL row, int recordIndex, const RuleNetRow& record, bool indentElectricalMember);
    void ShowCollapsed(ROWCOL row, const RuleNetRow& record);

    RuleNetRows::List GetSelectedRecords() const;
};
