// The commands of the DRC Manager window that open another dialog.

#include "host/Units.h"
#include "ui/editors/CustomFileDlg.h"
#include "ui/editors/ReferenceDlg.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/nets/PopulateDlg.h"
#include "ui/preferences/PreferenceDlg.h"
#include "window/dialogs/MessageBox.h"

namespace
{

// Null for a type that names no kind.
std::unique_ptr<CDRCRulePropDlg> MakePropertyDialog(int ruleType)
{
    // The type picks the dialog class; EditRule treats a null result as nothing to edit.
    switch (ruleType)
    {
    case DRCRULE_CROSS_AREA:
        return std::make_unique<CDRCRuleProp_TWCrossArea>();
    case DRCRULE_PROPER_REFERENCE:
        return std::make_unique<CDRCRuleProp_TWPropRef>();
    case DRCRULE_DIFF_COMMON_MODE:
        return std::make_unique<CDRCRuleProp_TWCommonMode>();
    case DRCRULE_DIFF_PROPER_REFERENCE:
        return std::make_unique<CDRCRuleProp_TWDiffPropRef>();
    case DRCRULE_CUSTOM_FILE:
        return std::make_unique<CDRCRuleProp_ODCustom>();
    default:
        return nullptr;
    }
}

// Serves errors and validation errors alike, as both offer the same getters. The net and class
// lines appear only when the finding has one, so a finding with neither gives just its name and
// its rule.
template <class Finding>
std::string DescribeFinding(const Finding& finding)
{
    std::string text = Format("%s\n\nRule: %s", finding.GetNamePtr(), finding.GetRule().GetNamePtr());
    if (finding.GetNet())
        text += Format("\nNet: %s", finding.GetNet().GetNamePtr());
    if (finding.GetNetClass())
        text += Format("\nClass: %s", finding.GetNetClass().GetNamePtr());
    return text;
}

std::string DescribePosition(const ODB_DRCError& error)
{
    if (!error.IsPositioned())
        return "";
    // Stored coordinates are whole database units, so they go through meters before being scaled
    // to the unit that is shown.
    const auto shown = [](int units) { return ToMeters(units) * kShownInMillimeters.shownPerStored; };
    return Format("\nPosition: %.3f, %.3f %s", shown(error.GetPosition().x), shown(error.GetPosition().y),
                  kShownInMillimeters.text);
}

std::string DescribeResult(const RuleTreeItem& result)
{
    // Only an error can carry a position, so a validation error gets the common text alone.
    return result.error ? DescribeFinding(result.error) + DescribePosition(result.error)
                        : DescribeFinding(result.validationError);
}

} // namespace

// The record's kind decides what opens. Groups, nets and classes match no branch, so a double
// click on one of them does nothing here.
void CDRCManagerDlg::OnPropertiesClicked()
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    if (!record)
        return;

    if (record->kind == RTI_TEMPLATE)
    {
        const std::string text =
            Format("The dialog that defines default parameter of rule template\n \"%s\"\n must be invoked here",
                   record->GetLabel().c_str());
        MessageBox(this, text, "Help", MB_OK | MB_ICONINFORMATION);
    }
    else if (record->kind == RTI_RULE)
        EditRule(record->rule);
    else if (record->IsResult())
        MessageBox(this, DescribeResult(*record), "Details", MB_OK | MB_ICONINFORMATION);
}

void CDRCManagerDlg::EditRule(const ODB_DRCRule& rule)
{
    const std::unique_ptr<CDRCRulePropDlg> dialog = MakePropertyDialog(rule.GetRuleType());
    // A rule type without a dialog leaves the rule and its results untouched, as does Cancel
    // below.
    if (!dialog)
        return;
    dialog->SetRule(manager, rule);
    if (dialog->DoModal() != IDOK)
        return;
    // The results are reset in the rule first, because the tree then rebuilds its result items
    // from what the rule holds. The images come last, as they depend on both.
    ResetRuleResults(rule);
    tree.RefreshResultItems(rule);
    tree.UpdateItemStates();
}

void CDRCManagerDlg::OnTreeDblClk()
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    // A double click on a finding pans to it; its details are reached through the button.
    if (record && record->IsResult())
        OnPanViewClicked();
    else
        OnPropertiesClicked();
}

void CDRCManagerDlg::OnPopulateClicked()
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    if (!record)
        return;

    // The kind is tested first, so the dialog opens only for a rule. Cancel skips the reset, but
    // the items below are still rebuilt.
    if (record->kind == RTI_RULE && CDRCPopulateDlg(record->rule).DoModal() == IDOK)
    {
        ResetRuleResults(record->rule);
        tree.RefreshResultItems(record->rule);
    }
    // Only what lies under the item may go here, since the steps that follow still read its
    // record.
    tree.RemoveItems(record->item, false);
    tree.BuildItems(record);
    tree.UpdateItemStates();
    tree.SortItemSubtree(record);
    // Expanding comes last, when the children are in place and sorted.
    tree.Expand(record->item);
}

void CDRCManagerDlg::OnPreferencesClicked()
{
    CPreferenceDlg dialog;
    dialog.SetManager(&manager);
    dialog.DoModal();
}
