/*
 * Carries nets and net classes between two grids. One bool runs through the private methods to
 * tell the grids apart, true for the selected list and false for the available one, so both
 * directions share the same path. Events of the grids come in through iGridOwner, and the state of
 * the rows is held in a RuleNetRows.
 */
#pragma once

#include "ui/editors/UndoScope.h"
#include "ui/nets/ClassNetGrid.h"
#include "window/controls/Controls.h"
#include "window/dialogs/Dialog.h"

// The Specify Rule Nets dialog. The rule changes as rows move between its two lists; Cancel undoes that.
class CDRCPopulateDlg final : public CDialog, public iGridOwner
{
public:
    enum eControl
    {
        IDC_TO_SELECTED = 5,
        IDC_TO_AVAILABLE = 6,
        IDC_AVAILABLE_NETS = 1002,
        IDC_NET_SORT = 1003,
        IDC_SELECTED_NETS = 1004,
        IDC_ASSOCIATED_NETS = 1033
    };

    explicit CDRCPopulateDlg(const ODB_DRCRule& rule, CWnd* parent = nullptr);

    bool OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;
    bool OnGridDblClk(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;

private:
    void OnInitDialog() override;
    void OnCancel() override;
    void OnMoveToSelected() { MoveRows(false); }
    void OnMoveToAvailable() { MoveRows(true); }
    void OnSortChanged();
    void OnSelectAssociatedNets();
    void OnGridSelChanged(bool selectedList);

    void MoveRows(bool fromSelectedList);
    void CheckElectricalNets();
    void FillLists();
    void FillList(bool selectedList);
    void StyleRows(CGXClassNetGrid& grid) const;

    CGXClassNetGrid& GetList(bool selectedList) const;
    // Compares addresses, so a grid other than the selected one counts as the available one.
    bool IsSelectedList(const CGXNotifyGrid& grid) const { return &grid == &GetList(true); }
    // Relies on the combo's entries standing in the order of eNetListSortMode: entry 1 has to mean
    // NETSORT_ELECTRICAL.
    eNetListSortMode GetSortMode() const { return static_cast<eNetListSortMode>(sortCombo.GetCurSel()); }

    CComboBox sortCombo;
    bool selectAssociatedNets = false;
    ODB_DRCRule rule;
    UndoScope undo{"DRCPopulateDlg"};
    RuleNetRows rows;
};
