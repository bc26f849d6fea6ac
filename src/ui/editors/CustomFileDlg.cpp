/*
 * Edits the file path of a custom rule through one bound text, filePath. UpdateData(true) reads
 * the edit box into it and UpdateData(false) writes it back, so each handler that uses the path
 * reads the box first. The rule itself changes only in OnOK.
 */
#include "ui/editors/CustomFileDlg.h"

#include "drc/DRCManager.h"
#include "drc/DRCRules.h"
#include "drc/support/FileExists.h"
#include "system/Process.h"
#include "ui/preferences/PreferenceDlg.h"
#include "window/dialogs/FileDialog.h"
#include "window/dialogs/MessageBox.h"

namespace
{

DialogTemplate CustomFileTemplate()
{
    return {"DRC File for Custom OD",
            {351, 65},
            {{IDC_STATIC, CONTROL_LABEL, "OD Drc file:", {7, 7, 160, 9}},
             {CDRCRuleProp_ODCustom::IDC_FILE_PATH, CONTROL_EDIT, "", {7, 18, 337, 12}},
             {CDRCRuleProp_ODCustom::IDC_BROWSE, CONTROL_BUTTON, "Browse", {7, 44, 50, 14}},
             {CDRCRuleProp_ODCustom::IDC_EDIT_FILE, CONTROL_BUTTON, "Edit", {69, 44, 50, 14}},
             {IDOK, CONTROL_BUTTON, "OK", {229, 44, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {294, 44, 50, 14}}}};
}

} // namespace

CDRCRuleProp_ODCustom::CDRCRuleProp_ODCustom(CWnd* parent) : CDRCRulePropDlg(CustomFileTemplate(), parent)
{
    DDX_Text(IDC_FILE_PATH, filePath);
    OnClicked(IDC_BROWSE, [this] { OnBrowse(); });
    OnClicked(IDC_EDIT_FILE, [this] { OnEdit(); });
}

void CDRCRuleProp_ODCustom::OnInitDialog()
{
    filePath = CDRCRuleCustomFile(rule).GetFileName();
    UpdateData(false);
}

void CDRCRuleProp_ODCustom::OnOK()
{
    UpdateData(true);
    CDRCRuleCustomFile(rule).SetFileName(filePath);
    // Earlier results belong to the file set before, so they go and the rule counts as unverified,
    // even if the path is unchanged.
    rule.ClearErrors();
    rule.ClearValidationErrors();
    rule.SetVerified(false);
    CDialog::OnOK();
}

void CDRCRuleProp_ODCustom::OnCancel()
{
    // Returns to the checkpoint that the base class recorded when the dialog was constructed.
    undo.Undo();
    CDialog::OnCancel();
}

void CDRCRuleProp_ODCustom::OnBrowse()
{
    UpdateData(true);
    const CFileDialog dialog{.title = "Specify OD DRC file",
                             .defaultExtension = "OD",
                             .fileName = filePath,
                             .filter = "OD DRC file (*.drc)|*.drc|All files (*.*)|*.*||"};
    // Without a choice the path stays as typed, which is why the box is read before the file
    // dialog opens.
    filePath = dialog.DoModal().value_or(filePath);
    UpdateData(false);
}

void CDRCRuleProp_ODCustom::OnEdit()
{
    UpdateData(true);
    // The path in the box is opened, whether or not OK has stored it yet.
    if (FileExists(manager->GetTextEditorPath()))
        StartTextEditor(manager->GetTextEditorPath(), filePath);
    else
        OfferPreferences();
}

void CDRCRuleProp_ODCustom::OfferPreferences()
{
    const char* question = "         Text editor is not specified\n\n"
                           "Hit YES to run DRC Manager preference dialog\n"
                           "and specify the location of text editor";
    if (MessageBox(this, question, "DRC Manager", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CPreferenceDlg preferences;
    preferences.SetManager(manager);
    // The file is not opened afterwards; the user has to click Edit again.
    preferences.DoModal();
}
