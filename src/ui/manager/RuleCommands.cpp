// The commands that edit the rules within the DRC Manager window.

#include "drc/DRCManager.h"
#include "drc/rules/Rule.h"
#include "ui/manager/DRCManagerDlg.h"

// A clone is a new rule of the same kind, with neither the parameters nor the nets of the selected one.
void CDRCManagerDlg::OnAddCloneClicked()
{
    // A rule serves as well as a template, because its record names its template too. Both kinds
    // stand only in the Group/Template hierarchy, so the new item has a template to go under.
    const RuleTreeItem* record = tree.GetSelectedItemData();
    if (!record || (record->kind != RTI_TEMPLATE && record->kind != RTI_RULE) || !manager.GetDatabase())
        return;

    const ODB_DRCRule rule = record->ruleTemplate.CreateRule();
    SetRuleDefaults(rule);
    SelectAndFocus(AddRuleItem(rule).item);
    RefreshTree();
}

void CDRCManagerDlg::SetRuleDefaults(const ODB_DRCRule& rule) const
{
    manager.SetRuleDefaults(rule);
}

const RuleTreeItem& CDRCManagerDlg::AddRuleItem(const ODB_DRCRule& rule)
{
    // The new record has no item yet, so FindParentItem searches by identity: the record without
    // its rule is that of the template.
    const RuleTreeItem record = RuleTreeItem::Of(rule);
    return tree.InsertItem(tree.FindParentItem(record), record, TVI_LAST);
}

void CDRCManagerDlg::ResetRuleResults(const ODB_DRCRule& rule)
{
    rule.ClearErrors();
    rule.ClearValidationErrors();
    rule.SetDone(false);
    rule.SetVerified(false);
}

void CDRCManagerDlg::OnDeleteClicked()
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    if (!record)
        return;

    if (record->kind == RTI_RULE)
        DeleteRule(*record);
    else if (record->kind == RTI_RULE_NET || record->kind == RTI_RULE_CLASS)
        RemoveRuleMember(*record);
    RefreshTree();
}

void CDRCManagerDlg::DeleteRule(RuleTreeItem record)
{
    // Read while the rule's item still exists, since the selection moves here once it is gone.
    HTREEITEM templateItem = tree.GetParentItem(record.item);
    // Some of its findings may stand at the top level, and not under its item.
    if (record.rule)
        tree.RemoveResultItems(record.rule);
    // The findings go before the rule because they are looked up by its key. An invalid rule would
    // stand for all findings there, hence the test. The item can go last, as its record's identity
    // was taken on insertion.
    record.rule.Delete();
    tree.DeleteItem(record.item);
    SelectAndFocus(templateItem);
}

// The record comes by value: deleting the item frees the tree's own copy, and the rule is still
// needed after that.
void CDRCManagerDlg::RemoveRuleMember(RuleTreeItem record)
{
    if (record.kind == RTI_RULE_NET)
        record.rule.ExcludeNet(record.net);
    else
        record.rule.ExcludeNetClass(record.netClass);

    // Parent and neighbours must be read before the item is deleted. The previous neighbour is
    // preferred, then the next; with neither, nothing is left under the rule, which then loses its
    // verified and done flags and gets the selection itself.
    HTREEITEM ruleItem = tree.GetParentItem(record.item);
    HTREEITEM sibling = tree.GetPrevSiblingItem(record.item);
    if (!sibling)
        sibling = tree.GetNextSiblingItem(record.item);
    tree.DeleteItem(record.item);

    if (!sibling)
    {
        record.rule.SetVerified(false);
        record.rule.SetDone(false);
    }
    SelectAndFocus(sibling ? sibling : ruleItem);
}

void CDRCManagerDlg::EnableSelectedItem(bool enabled)
{
    const RuleTreeItem* record = tree.GetSelectedItemData();
    if (!record)
        return;

    switch (record->kind)
    {
    case RTI_GROUP:
        record->group.SetEnabled(enabled);
        break;
    case RTI_TEMPLATE:
        record->ruleTemplate.SetEnabled(enabled);
        break;
    case RTI_RULE:
        record->rule.Enable(enabled);
        break;
    case RTI_RULE_NET:
        record->rule.EnableNet(record->net, enabled);
        break;
    case RTI_RULE_CLASS:
        record->rule.EnableNetClass(record->netClass, enabled);
        break;
    // Of the remaining kinds only findings can carry an error handle, so class and net items, and
    // validation errors, are left as they are.
    default:
        if (record->error)
            ShowError(*record, enabled);
    }
    tree.UpdateItemStates();
}

bool CDRCManagerDlg::OnTreeBeginLabelEdit(HTREEITEM item) const
{
    // OnTreeEndLabelEdit takes the record's rule without looking at the kind, so it depends on
    // this test.
    return tree.GetItemData(item)->kind == RTI_RULE;
}

void CDRCManagerDlg::OnTreeEndLabelEdit(HTREEITEM item, const std::string& text)
{
    if (text.empty())
        return;
    // Renaming does not disturb lookups, as a record's identity holds the rule's key and not its
    // name.
    tree.GetItemData(item)->rule.SetName(text);
    tree.SetItemText(item, text);
}
