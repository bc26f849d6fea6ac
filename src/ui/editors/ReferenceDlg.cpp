/*
 * Joins a pin map, run by PinMap on a grid, with the parameter grid of the base class.
 * OnInitDialog builds the map and then records a new checkpoint, to which OnCancel returns. Clicks
 * and selection changes in the grid come back to this dialog, which passes them to PinMap or opens
 * the pin dialog for the records concerned. The records belong to PinMap, and pointers to them
 * hold only until its next rebuild.
 */
#include "ui/editors/ReferenceDlg.h"

#include "ui/editors/pins/PowerReferencePinDlg.h"
#include "window/dialogs/MessageBox.h"

#include <algorithm>

namespace
{

constexpr const char* kAssignCaption = "Assign Reference Pins";
constexpr int kNameWidth = 133;
constexpr ShownParam kShownBypassSearchDist{PARAM_BYPASS_SEARCH_DIST, "Bypass Search Dist.", kShownInMillimeters};

DialogTemplate ReferenceTemplate(int height, DialogPlace hints, DialogPlace paramGrid)
{
    using Dlg = CDRCRuleReferenceDlg;
    // The buttons are 14 high, which leaves a margin of 7: at a height of 210 they run from 189 to
    // 203.
    const int buttonTop = height - 21;
    return {"Dialog",
            {489, height},
            {{IDC_STATIC, CONTROL_GROUP_BOX, "Power Pin Map", {7, 7, 475, 111}},
             GridControl<CGXPowerPinMapGrid>(Dlg::IDC_PIN_MAP, {13, 18, 459, 80}),
             {Dlg::IDC_BY_COMPONENT, CONTROL_RADIO_BUTTON, "Compomemt", {14, 103, 55, 10}},
             {Dlg::IDC_BY_NET, CONTROL_RADIO_BUTTON, "Net", {73, 103, 27, 11}},
             {Dlg::IDC_ASSIGN_MULTIPLE,
              CONTROL_BUTTON,
              "Assign Reference Pins for Multiple Selection",
              {169, 101, 153, 13}},
             {Dlg::IDC_INCOMPLETE_ONLY, CONTROL_CHECK_BOX, "Show incomplete only", {376, 102, 89, 11}},
             {IDC_STATIC, CONTROL_GROUP_BOX, "Hints", hints},
             {IDC_STATIC,
              CONTROL_LABEL,
              "Click browse button in \"Pin Name\" column to change reference pins assignment",
              {26, 133, 258, 10}},
             {IDC_STATIC,
              CONTROL_LABEL,
              "Or switch to \"component\" hierarchy, select multiple pins of the same component and click "
              "\"Assign .. for Multiple Selection\" to make assignment for many pins simultaneousely",
              {27, 147, 261, 27}},
             GridControl<CGXParamGrid>(Dlg::IDC_PARAM_GRID, paramGrid),
             {IDOK, CONTROL_DEFAULT_BUTTON, "OK", {373, buttonTop, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {432, buttonTop, 50, 14}}}};
}

ParamSheet PropRefSheet()
{
    // The parameter grid gets its rows in this order.
    return {kNameWidth,
            {kShownKneeFrequency,
             {PARAM_ANTI_PAD_SIZE, "Max Anti-pad Size", kShownInMillimeters},
             {PARAM_REF_LENGTH, "Min Reference Length", kShownInMillimeters},
             {PARAM_REF_CURRENT, "Min Ref. Current", kShownInPercent},
             kShownBypassSearchDist}};
}

ParamSheet DiffPropRefSheet()
{
    return {kNameWidth,
            {kShownKneeFrequency,
             kShownBypassSearchDist,
             {PARAM_REF_CURRENT, "Min. amount of reference current", kShownInPercent}}};
}

} // namespace

CDRCRuleReferenceDlg::CDRCRuleReferenceDlg(DialogTemplate layout, ParamSheet sheet, CWnd* parent)
    : CDRCRuleParamDlg(std::move(layout), std::move(sheet), parent)
{
    DDX_Check(IDC_INCOMPLETE_ONLY, showIncompleteOnly);
    // The radio value is the index of the chosen button counted from this one, and RebuildPinMap
    // casts it to ePinMapHierarchy. The order of the buttons must therefore match the values of
    // that enum.
    DDX_Radio(IDC_BY_COMPONENT, hierarchy);
    for (const int id : {IDC_BY_COMPONENT, IDC_BY_NET, IDC_INCOMPLETE_ONLY})
        OnClicked(id, [this] { OnPinMapViewChanged(); });
    OnClicked(IDC_ASSIGN_MULTIPLE, [this] { OnAssignMultiple(); });
}

void CDRCRuleReferenceDlg::OnInitDialog()
{
    const CDRCPinRefRule wrapper(rule);
    // The pin map then stays empty, and the handlers of the buttons check for that.
    if (!wrapper.IsValid())
        return;

    CGXPowerPinMapGrid& grid = *GetDlgItem<CGXPowerPinMapGrid>(IDC_PIN_MAP);
    grid.SetupPinMapGrid(*this);
    grid.SetSelectionHandler([this] { OnPinMapSelectionChanged(); });
    pinMap.emplace(wrapper, grid);
    // These two values are set before the rebuild that reads them; the controls show them only
    // after UpdateData at the end.
    showIncompleteOnly = true;
    hierarchy = PINMAP_HIERARCHY_NET;
    RebuildPinMap();
    // The base class clears the rule's resolved state here, ahead of the new checkpoint, so Cancel
    // does not return to the state before it.
    CDRCRuleParamDlg::OnInitDialog();

    // The references that the pin map has just taken from the board outlast a Cancel.
    undo.RecordCheckpoint("DRCRuleProp_TWPropRef");
    UpdateData(false);
}

void CDRCRuleReferenceDlg::OnCancel()
{
    undo.Undo();
    CDialog::OnCancel();
}

bool CDRCRuleReferenceDlg::OnGridButtonClicked(CGXNotifyGrid&, ROWCOL row, ROWCOL col)
{
    if (col == CGXPowerPinMapGrid::COLUMN_COLLAPSE)
        pinMap->ToggleGroup(row);
    else if (col == CGXPowerPinMapGrid::COLUMN_PIN)
        AssignReferencePins({&pinMap->RecordOf(row)});
    else if (col == CGXPowerPinMapGrid::COLUMN_CONFIRMED)
        pinMap->StoreConfirmation(row);
    return true;
}

void CDRCRuleReferenceDlg::OnPinMapViewChanged()
{
    // Brings the clicked button into hierarchy and showIncompleteOnly, from which the rebuild
    // takes its view.
    UpdateData(true);
    if (pinMap)
        RebuildPinMap();
}

void CDRCRuleReferenceDlg::OnPinMapSelectionChanged()
{
    // This comes first because GetSelectedPins reads the marks that it sets on the records.
    pinMap->FollowSelection();
    GetDlgItem(IDC_ASSIGN_MULTIPLE)->EnableWindow(!pinMap->GetSelectedPins().IsEmpty());
}

void CDRCRuleReferenceDlg::OnAssignMultiple()
{
    if (!pinMap)
        return;
    const SCC_Array<PinMapRow*> pins = pinMap->GetSelectedPins();
    if (!pins.IsEmpty() && ConfirmAssignment(pins))
        AssignReferencePins(pins);
}

void CDRCRuleReferenceDlg::RebuildPinMap()
{
    pinMap->Rebuild(static_cast<ePinMapHierarchy>(hierarchy), showIncompleteOnly);
    // The rebuilt records have no selection yet, so there is nothing to assign until the next
    // selection change.
    GetDlgItem(IDC_ASSIGN_MULTIPLE)->EnableWindow(false);
}

bool CDRCRuleReferenceDlg::ConfirmAssignment(const SCC_Array<PinMapRow*>& pins)
{
    // Every pin is compared with the first, so the list must not be empty; OnAssignMultiple checks
    // that beforehand.
    const ODB_DRCComp component = pins[0]->pin.GetComp();
    if (!std::ranges::all_of(pins, [&](const PinMapRow* record) { return record->pin.GetComp() == component; }))
    {
        MessageBox(this, "Selected pins belong to different components!", kAssignCaption, MB_OK | MB_ICONHAND);
        return false;
    }

    const char* warning = "You are going to assign reference power supply pins\n"
                          "for multiple signlal pins of the same component.\n"
                          "All assignment made to these pins earlier will be lost.\n"
                          "    Do you want to continue?";
    // One pin needs no confirmation, and the message box is then not shown at all.
    return pins.GetCount() == 1 || MessageBox(this, warning, kAssignCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CDRCRuleReferenceDlg::AssignReferencePins(const SCC_Array<PinMapRow*>& pins)
{
    CPowerReferencePinDlg dialog(CDRCPinRefRule(rule), pins);
    // A refresh keeps the rows as they are. A pin that has just become complete stays in view
    // under "Show incomplete only" until the next rebuild, and the record pointers stay valid.
    if (dialog.DoModal() == IDOK)
        pinMap->Refresh();
}

CDRCRuleProp_TWPropRef::CDRCRuleProp_TWPropRef(CWnd* parent)
    : CDRCRuleReferenceDlg(ReferenceTemplate(210, {7, 118, 286, 67}, {306, 121, 169, 63}), PropRefSheet(), parent)
{}

// In both layouts the parameter grid ends 5 units above the buttons: here at 127 + 54 = 181, with
// the buttons at 207 - 21 = 186.
CDRCRuleProp_TWDiffPropRef::CDRCRuleProp_TWDiffPropRef(CWnd* parent)
    : CDRCRuleReferenceDlg(ReferenceTemplate(207, {7, 123, 286, 59}, {297, 127, 185, 54}), DiffPropRefSheet(), parent)
{}
