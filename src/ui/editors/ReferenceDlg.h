#pragma once

#include "ui/editors/RuleParamDlg.h"
#include "ui/editors/pins/PinMap.h"

#include <optional>

// The dialog of the two kinds of rule that have reference pins. Its parameters reach the rule with OK; what is done in
// its pin map reaches the rule at once, and Cancel takes it back.
class CDRCRuleReferenceDlg : public CDRCRuleParamDlg, private iGridOwner
{
public:
    enum eControl
    {
        IDC_ASSIGN_MULTIPLE = 1050,
        IDC_PIN_MAP = 1051,
        IDC_BY_COMPONENT = 1052,
        IDC_BY_NET = 1053,
        IDC_INCOMPLETE_ONLY = 1054
    };

protected:
    CDRCRuleReferenceDlg(DialogTemplate layout, ParamSheet sheet, CWnd* parent);

private:
    void OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override { pinMap.reset(); }
    bool OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;
    bool OnGridDblClk(CGXNotifyGrid&, ROWCOL, ROWCOL) override { return true; }

    void OnPinMapViewChanged();
    void OnPinMapSelectionChanged();
    void OnAssignMultiple();

    void RebuildPinMap();
    bool ConfirmAssignment(const SCC_Array<PinMapRow*>& pins);
    void AssignReferencePins(const SCC_Array<PinMapRow*>& pins);

    // Empty for a rule without parameters.
    std::optional<PinMap> pinMap;
    bool showIncompleteOnly = false;
    // An ePinMapHierarchy.
    int hierarchy = PINMAP_HIERARCHY_COMPONENT;
};

class CDRCRuleProp_TWPropRef : public CDRCRuleReferenceDlg
{
public:
    explicit CDRCRuleProp_TWPropRef(CWnd* parent = nullptr);
};

class CDRCRuleProp_TWDiffPropRef : public CDRCRuleReferenceDlg
{
public:
    explicit CDRCRuleProp_TWDiffPropRef(CWnd* parent = nullptr);
};
