#pragma once

#include "window/dialogs/Dialog.h"

// Asks for the name of a new preference scheme. Shown again, it still holds what was typed.
class CSetNameDlg : public CDialog
{
public:
    enum
    {
        IDC_NAME = 4
    };

    explicit CSetNameDlg(CWnd* parent = nullptr);

    const std::string& GetName() const { return name; }

private:
    std::string name;
};
