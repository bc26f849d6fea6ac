#pragma once

#include "drc/ManagerWindow.h"
#include "shared/CtrlAutoMover.h"
#include "ui/manager/RuleTree.h"
#include "verify/RunEngine.h"
#include "window/controls/Controls.h"
#include "window/dialogs/Dialog.h"

#include <optional>

// The module's main window: the rule tree, and the commands that act on its selected item. It is modeless; OK and
// Cancel close the database and hide it.
class CDRCManagerDlg final : public CDialog, public iDRCManagerWindow, public IDRCRunListener
{
public:
    explicit CDRCManagerDlg(CDRCManager& manager, CWnd* parent = nullptr);
    ~CDRCManagerDlg() override;

    void ShowModeless() override;
    CWnd* GetWnd() override { return this; }

    void OnFindingsCleared(const ODB_DRCRule& rule) override { tree.RefreshResultItems(rule); }
    void OnErrorAdded(const ODB_DRCError& error) override { tree.AddResultItem(RuleTreeItem::Of(error)); }
    void OnValidationErrorAdded(const ODB_DRCValidationError& error) override
    {
        tree.AddResultItem(RuleTreeItem::Of(error));
    }

private:
    void BindButtons();
    void BindTree();
    void OnInitDialog() override;
    void AnchorControls();
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    void HandRulesToHost();
    void CloseRules();

    void OnRunClicked() { RunBetweenHandOvers(true); }
    void OnValidateClicked() { RunBetweenHandOvers(false); }
    void RunBetweenHandOvers(bool check);
    void RunDRCEngine(bool verify, bool check);

    void OnHierarchyChanged();
    void OnSortChanged();
    void SelectAndFocus(HTREEITEM item);
    // The images, the order and the buttons, after the rules or their findings have changed.
    void RefreshTree();

    // ButtonLayouts.cpp
    void ShowButtonsFor(const RuleTreeItem* record);

    // RuleCommands.cpp
    void OnAddCloneClicked();
    void SetRuleDefaults(const ODB_DRCRule& rule) const;
    const RuleTreeItem& AddRuleItem(const ODB_DRCRule& rule);
    static void ResetRuleResults(const ODB_DRCRule& rule);
    void OnDeleteClicked();
    // Each takes a copy, since the record goes with its item.
    void DeleteRule(RuleTreeItem record);
    void RemoveRuleMember(RuleTreeItem record);
    void OnEnableClicked() { EnableSelectedItem(true); }
    void OnDisableClicked() { EnableSelectedItem(false); }
    void EnableSelectedItem(bool enabled);
    bool OnTreeBeginLabelEdit(HTREEITEM item) const;
    void OnTreeEndLabelEdit(HTREEITEM item, const std::string& text);

    // EditorCommands.cpp
    void OnPropertiesClicked();
    void EditRule(const ODB_DRCRule& rule);
    void OnTreeDblClk();
    void OnPopulateClicked();
    void OnPreferencesClicked();

    // ErrorReview.cpp
    void OnTreeSelChanged(HTREEITEM previous, HTREEITEM selected);
    void ShowError(const RuleTreeItem& record, bool shown);
    void OnPanViewClicked();

    CDRCManager& manager;
    CRuleTree tree;
    CComboBox sortCombo;
    CComboBox hierarchyCombo;
    // For as long as there is a window.
    std::optional<CtrlAutoMover> mover;
};
