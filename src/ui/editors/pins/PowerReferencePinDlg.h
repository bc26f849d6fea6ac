#pragma once

#include "ui/editors/pins/PinPatternCtrl.h"
#include "ui/grids/PowerPinGrid.h"
#include "window/dialogs/Dialog.h"

// Chooses the low and high reference pins for signal pins of one component. Each supply pin has a row in all three
// lists, and only the one in the list of its role is shown. Nothing is written before OK.
class CPowerReferencePinDlg : public CDialog, private iGridOwner, private iPinPatternOwner
{
public:
    enum eControl
    {
        IDC_USER_CONFIRMED = 1055,
        IDC_AVAILABLE_PINS = 1056,
        IDC_LOW_PINS = 1057,
        IDC_HIGH_PINS = 1058,
        IDC_PIN_PATTERN = 1062
    };

    // There is at least one pin to edit. OK gives all of them the same reference pins, in place of those they had.
    CPowerReferencePinDlg(const CDRCPinRefRule& rule, SCC_Array<PinMapRow*> pinsToEdit, CWnd* parent = nullptr);

private:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;
    bool OnGridDblClk(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;

    const SCC_Array<PowerPin>& GetPowerPins() const override { return powerPins; }
    const SCC_Array<PinMapRow*>& GetPinsToEdit() const override { return pinsToEdit; }
    void SelectPin(const PowerPin* pin) override;
    void SetPinRole(const PowerPin& pin, eRefPinRole role) override;

    void LoadPowerPins(const ODB_DRCComp& component);
    void FillGrid(CGXPowerPinGrid& grid) const;
    void FillGridRow(CGXPowerPinGrid& grid, ROWCOL row, int index) const;
    static void SortGrid(CGXNotifyGrid& grid, ROWCOL col);
    void Assign(const ODB_DRCPinPowerReference& reference) const;

    CGXPowerPinGrid& GridOf(eRefPinRole role) const;
    PowerPin& PinOf(const CGXNotifyGrid& grid, ROWCOL row) { return powerPins[grid.GetRowHeaderValue(row)]; }
    ROWCOL RowOf(const CGXNotifyGrid& grid, const PowerPin& pin);

    CDRCPinRefRule rule;
    const SCC_Array<PinMapRow*> pinsToEdit;
    // In the component's order.
    SCC_Array<PowerPin> powerPins;
    CPinPatternCtrl picture{*this};
    bool userConfirmed = true;
};
