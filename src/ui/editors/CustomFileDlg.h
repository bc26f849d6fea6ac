#pragma once

#include "ui/editors/RulePropDlg.h"

#include <string>

// Lets the user type the path of a custom rule's file, browse for it, or open it in the text editor.
class CDRCRuleProp_ODCustom : public CDRCRulePropDlg
{
public:
    enum eControl
    {
        IDC_BROWSE = 3,
        IDC_EDIT_FILE = 4,
        IDC_FILE_PATH = 1030
    };

    explicit CDRCRuleProp_ODCustom(CWnd* parent = nullptr);

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();
    void OnEdit();
    void OfferPreferences();

    std::string filePath;
};
