#pragma once

#include "host/RuleHandles.h"
#include "ui/editors/UndoScope.h"
#include "window/dialogs/Dialog.h"

class CDRCManager;

// The base of the dialogs that edit one rule. The database's undo is on while one of them exists.
class CDRCRulePropDlg : public CDialog
{
public:
    // Before DoModal.
    void SetRule(CDRCManager& newManager, const ODB_DRCRule& newRule)
    {
        manager = &newManager;
        rule = newRule;
    }

protected:
    using CDialog::CDialog;

    CDRCManager* manager = nullptr;
    ODB_DRCRule rule;
    UndoScope undo{"DRCRulePropDlg"};
};
