#pragma once

#include "ui/editors/pins/PinMapRow.h"
#include "ui/grids/PowerPinMapGrid.h"

#include <vector>

// In the order of their radio buttons.
enum ePinMapHierarchy
{
    PINMAP_HIERARCHY_COMPONENT = 0,
    PINMAP_HIERARCHY_NET = 1
};

// The records behind the "Power Pin Map" of one rule, and how its grid shows them.
class PinMap
{
public:
    PinMap(const CDRCPinRefRule& rule, CGXPowerPinMapGrid& grid) : rule(rule), grid(grid) {}

    // Gives the rule the references that the board knows of, and lists its pins with every group expanded and nothing
    // selected. A pin is incomplete while it lacks a low or a high reference pin.
    void Rebuild(ePinMapHierarchy newHierarchy, bool incompleteOnly);
    // Shows the references as they are now. A pin that has become complete stays until the next Rebuild.
    void Refresh();

    // Records stay where they are until the next Rebuild.
    PinMapRow& RecordOf(ROWCOL row) { return rows[grid.GetRowHeaderValue(row)]; }
    // Selected by themselves or through their component.
    SCC_Array<PinMapRow*> GetSelectedPins();

    void ToggleGroup(ROWCOL row);
    // From the row's check box into the rule.
    void StoreConfirmation(ROWCOL row);
    void FollowSelection();

private:
    bool IsByNet() const { return hierarchy == PINMAP_HIERARCHY_NET; }

    void BuildPinMapRows(bool incompleteOnly);
    void AddGroupRows();
    std::vector<std::size_t> SortPinMapOrder() const;
    int ComparePinMapRows(const PinMapRow& a, const PinMapRow& b) const;

    void FillPinMap();
    void FillPinMapRow(ROWCOL row);
    void FillPinRow(ROWCOL row, const PinMapRow& record);
    void FillGroupRow(ROWCOL row, const PinMapRow& record);

    CDRCPinRefRule rule;
    CGXPowerPinMapGrid& grid;
    ePinMapHierarchy hierarchy = PINMAP_HIERARCHY_NET;
    SCC_Array<PinMapRow> rows;
};
