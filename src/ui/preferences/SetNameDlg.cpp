/*
 * Builds the dialog from a template made in code and lets DDX_Text tie its edit field to the name
 * that GetName returns.
 */
#include "ui/preferences/SetNameDlg.h"

namespace
{

DialogTemplate Layout()
{
    return {"Type new name",
            {186, 47},
            {{CSetNameDlg::IDC_NAME, CONTROL_EDIT, "", {7, 7, 172, 14}},
             {IDOK, CONTROL_DEFAULT_BUTTON, "OK", {39, 26, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {96, 26, 50, 14}}}};
}

} // namespace

CSetNameDlg::CSetNameDlg(CWnd* parent) : CDialog(Layout(), parent)
{
    DDX_Text(IDC_NAME, name);
}
