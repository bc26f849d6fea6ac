// What the DRC Manager window tells the host's view of the errors that the user looks at.

#include "drc/DRCManager.h"
#include "drc/DRCRulesData.h"
#include "host/Units.h"
#include "ui/manager/DRCManagerDlg.h"

void CDRCManagerDlg::OnTreeSelChanged(HTREEITEM previous, HTREEITEM selected)
{
    // Items that are not errors are passed over, so going from an error to a rule sends the view
    // just the deselection.
    const auto tellView = [this](HTREEITEM item, bool isSelected) {
        const RuleTreeItem* record = tree.GetItemData(item);
        if (record && record->error && manager.GetView())
            manager.GetView()->SelectError(CDRCErrorData(record->error), isSelected);
    };
    tellView(selected, true);
    tellView(previous, false);
    ShowButtonsFor(tree.GetItemData(selected));
}

void CDRCManagerDlg::ShowError(const RuleTreeItem& record, bool shown)
{
    // The flag is set before the buttons are redone, since their layout reads it to choose between
    // Show and Hide.
    record.error.SetHidden(!shown);
    if (iDRCHostView* view = manager.GetView())
    {
        const CDRCErrorData error(record.error);
        if (shown)
            view->OnErrorShown(error);
        else
            view->OnErrorHidden(error);
    }
    ShowButtonsFor(&record);
}

void CDRCManagerDlg::OnPanViewClicked()
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    // Without a position or a view there is nowhere to pan, so the click is ignored.
    if (!record || !record->error.IsPositioned() || !manager.GetView())
        return;
    const SYS_Point position = record->error.GetPosition();
    // The view takes meters, while the error stores database units.
    manager.GetView()->PanTo(ToMeters(position.x), ToMeters(position.y));
}
