/*
 * Runs the main window: the constructor ties controls to handlers, OnInitDialog fills them, and
 * the commands act on the record selected in the tree. HandRulesToHost passes the rules to the
 * host on OK and on both sides of a run. During a run the findings come in through the listener
 * overrides, which add tree items, and RefreshTree then brings images, order and buttons up to
 * date. Closing empties the tree before the database goes.
 */
#include "ui/manager/DRCManagerDlg.h"

#include "drc/DRCManager.h"
#include "drc/DRCRulesData.h"
#include "ui/manager/ManagerTemplate.h"
#include "window/WaitCursor.h"

CDRCManagerDlg::CDRCManagerDlg(CDRCManager& manager, CWnd* parent)
    : CDialog(ManagerTemplate(), parent), manager(manager)
{
    DDX_Control(IDC_HIERARCHY, hierarchyCombo);
    DDX_Control(IDC_SORT, sortCombo);
    hierarchyCombo.OnSelChange([this] { OnHierarchyChanged(); });
    sortCombo.OnSelChange([this] { OnSortChanged(); });
    BindButtons();
    BindTree();
}

CDRCManagerDlg::~CDRCManagerDlg()
{
    // Done in this body because the tree, the mover and this class's overrides still exist here;
    // by the time the base destructor runs they are gone.
    DestroyWindow();
}

void CDRCManagerDlg::BindButtons()
{
    OnClicked(IDC_RUN, [this] { OnRunClicked(); });
    OnClicked(IDC_VALIDATE, [this] { OnValidateClicked(); });
    OnClicked(IDC_ADD_CLONE, [this] { OnAddCloneClicked(); });
    OnClicked(IDC_DELETE, [this] { OnDeleteClicked(); });
    OnClicked(IDC_ENABLE, [this] { OnEnableClicked(); });
    OnClicked(IDC_DISABLE, [this] { OnDisableClicked(); });
    OnClicked(IDC_PAN_VIEW, [this] { OnPanViewClicked(); });
    OnClicked(IDC_PROPERTIES, [this] { OnPropertiesClicked(); });
    OnClicked(IDC_POPULATE, [this] { OnPopulateClicked(); });
    OnClicked(IDC_PREFERENCES, [this] { OnPreferencesClicked(); });
}

void CDRCManagerDlg::BindTree()
{
    DDX_Control(IDC_RULE_TREE, tree);
    tree.SetHandlers({
        .selChanged = [this](HTREEITEM previous, HTREEITEM selected) { OnTreeSelChanged(previous, selected); },
        .doubleClicked = [this] { OnTreeDblClk(); },
        .beginLabelEdit = [this](HTREEITEM item) { return OnTreeBeginLabelEdit(item); },
        .endLabelEdit = [this](HTREEITEM item, const std::string& text) { OnTreeEndLabelEdit(item, text); },
    });
}

void CDRCManagerDlg::ShowModeless()
{
    Create();
    ShowWindow();
}

void CDRCManagerDlg::OnInitDialog()
{
    AnchorControls();

    hierarchyCombo.AddString("Group/Template");
    hierarchyCombo.AddString("Class/Net");
    hierarchyCombo.SetCurSel(HIERARCHY_GROUP_TEMPLATE);
    sortCombo.AddString("Alphabetically");
    sortCombo.AddString("By Errors");
    sortCombo.SetCurSel(SORT_ALPHABETICALLY);

    tree.SetImageLists(DrawItemImages(), DrawStateImages());
    tree.SetSortMode(SORT_ALPHABETICALLY);
    tree.Rebuild(HIERARCHY_GROUP_TEMPLATE);
    // Nothing has been selected yet, so the column starts empty.
    ShowButtonsFor(nullptr);
}

void CDRCManagerDlg::AnchorControls()
{
    mover.emplace(this);
    // The size that the window has at this point becomes the smallest that the user can drag it
    // to.
    mover->SetMinTrackSize(GetWindowRect().Size());
    mover->AddGroup({ANCHOR_LEFT, ANCHOR_TOP, ANCHOR_RIGHT, ANCHOR_BOTTOM}, {IDC_RULE_TREE});
    mover->AddGroup({ANCHOR_LEFT, ANCHOR_BOTTOM, ANCHOR_LEFT, ANCHOR_BOTTOM}, {IDC_SORT_LABEL, IDC_SORT});
    mover->AddGroup({ANCHOR_RIGHT, ANCHOR_TOP, ANCHOR_RIGHT, ANCHOR_TOP},
                    {IDC_HIERARCHY_LABEL, IDC_HIERARCHY, IDC_PAN_VIEW, IDC_ENABLE, IDC_DISABLE, IDC_PROPERTIES,
                     IDC_DELETE, IDC_ADD_CLONE, IDC_POPULATE});
    mover->AddGroup({ANCHOR_RIGHT, ANCHOR_BOTTOM, ANCHOR_RIGHT, ANCHOR_BOTTOM},
                    {IDOK, IDCANCEL, IDC_VALIDATE, IDC_RUN, IDC_PREFERENCES});
}

void CDRCManagerDlg::OnOK()
{
    // The hand-over needs an open database and returns early without one, so it has to come before
    // CloseRules.
    HandRulesToHost();
    CloseRules();
    CDialog::OnOK();
}

void CDRCManagerDlg::OnCancel()
{
    CloseRules();
    CDialog::OnCancel();
}

void CDRCManagerDlg::OnDestroy()
{
    tree.RemoveItems(nullptr, false);
    mover.reset();
}

// Lends the rules to the host for one refresh of its view. The attachment ends before the function
// returns, so a later change to the rules needs another hand-over to be seen.
void CDRCManagerDlg::HandRulesToHost()
{
    // The host may have closed the module while the window stood.
    iDRCHost* host = manager.GetHost();
    if (!host || !manager.GetDatabase())
        return;

    const auto rules = CDRCRulesData::Create(host);
    host->AttachRulesData(*rules);
    if (iDRCHostView* view = manager.GetView())
        view->Refresh();
    host->DetachRulesData(*rules);
}

void CDRCManagerDlg::CloseRules()
{
    // The records hold handles to objects of the database, so they go before it is closed.
    tree.RemoveItems(nullptr, false);
    manager.CloseDatabase();
    if (iDRCHostView* view = manager.GetView())
        view->OnDRCClosed();
}

// Run passes true and Validate false; both verify the rules. The host gets the rules as they stand
// before the run and again with what the run has changed.
void CDRCManagerDlg::RunBetweenHandOvers(bool check)
{
    tree.ClearHighlight();
    HandRulesToHost();
    RunDRCEngine(true, check);
    HandRulesToHost();
}

// The dialog passes itself as the listener. The leading :: on the engine call is needed, since the
// plain name would find this member instead.
void CDRCManagerDlg::RunDRCEngine(bool verify, bool check)
{
    const CWaitCursor waitCursor;
    ::RunDRCEngine(manager, *this, verify, check);
    RefreshTree();
}

void CDRCManagerDlg::OnHierarchyChanged()
{
    const auto chosen = static_cast<eHierarchy>(hierarchyCombo.GetCurSel());
    if (chosen == tree.GetHierarchy())
        return;

    const RuleTreeItem* selected = tree.GetSelectedItemData();
    // A copy, because Rebuild discards the records and the selected pointer with them.
    const RuleTreeItem kept = selected ? *selected : RuleTreeItem();
    tree.Rebuild(chosen);
    tree.SetFocus();

    // The new hierarchy may have no item that corresponds to the old selection. Then nothing is
    // selected here and the null record hides the buttons.
    const RuleTreeItem* counterpart = tree.FindItem(kept);
    if (counterpart)
        tree.SelectItem(counterpart->item);
    ShowButtonsFor(counterpart);
}

void CDRCManagerDlg::OnSortChanged()
{
    const auto chosen = static_cast<eSortMode>(sortCombo.GetCurSel());
    if (chosen == tree.GetSortMode())
        return;
    tree.SetSortMode(chosen);
    tree.SortNetItems();
}

void CDRCManagerDlg::SelectAndFocus(HTREEITEM item)
{
    tree.SelectItem(item);
    tree.SetFocus();
}

void CDRCManagerDlg::RefreshTree()
{
    // Items that were added during a run get their images and their place only here.
    tree.UpdateItemStates();
    tree.SortNetItems();
    ShowButtonsFor(tree.GetSelectedItemData());
}
