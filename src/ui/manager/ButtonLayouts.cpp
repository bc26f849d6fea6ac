// The buttons of the right-hand column follow the selected item.

#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"

#include <algorithm>

namespace
{

// ShowButtonsFor visits just these ids, so a button that a layout names has to be listed here too
// or it is never shown.
constexpr int kColumn[] = {IDC_PAN_VIEW, IDC_ENABLE,    IDC_DISABLE, IDC_PROPERTIES,
                           IDC_DELETE,   IDC_ADD_CLONE, IDC_POPULATE};

struct ShownButton
{
    int id;
    // Null keeps the caption that it has.
    const char* caption = nullptr;
    // False greys the button but leaves it in the column.
    bool enabled = true;
};

// Show and Hide are both present and exactly one is enabled: a hidden error has Show enabled, Hide
// greyed and no pan button.
std::vector<ShownButton> ErrorLayout(bool hidden)
{
    std::vector<ShownButton> buttons = {
        {IDC_ENABLE, "Show", hidden}, {IDC_DISABLE, "Hide", !hidden}, {IDC_PROPERTIES, "Details"}};
    if (!hidden)
        buttons.push_back({IDC_PAN_VIEW});
    return buttons;
}

std::vector<ShownButton> LayoutFor(const RuleTreeItem& record)
{
    // Findings are told by their handles, so they are tested before the kind is looked at.
    if (record.error)
        return ErrorLayout(record.error.IsHidden());
    if (record.validationError)
        return {{IDC_PROPERTIES, "Details"}};

    const ShownButton enable = {IDC_ENABLE, "Enable"};
    const ShownButton disable = {IDC_DISABLE, "Disable"};
    switch (record.kind)
    {
    case RTI_GROUP:
    case RTI_RULE_CLASS_NET:
        return {enable, disable};
    case RTI_TEMPLATE:
        return {enable, disable, {IDC_PROPERTIES, "Set Defaults"}, {IDC_ADD_CLONE, "Add Rule"}};
    case RTI_RULE:
        return {enable,
                disable,
                {IDC_PROPERTIES, "Properties"},
                {IDC_DELETE, "Delete"},
                {IDC_ADD_CLONE, "Clone Rule"},
                {IDC_POPULATE}};
    case RTI_RULE_NET:
    case RTI_RULE_CLASS:
        return {enable, disable, {IDC_DELETE, "Remove Net/Class"}};
    // The remaining kinds have no commands, so the whole column is hidden for them.
    default:
        return {};
    }
}

} // namespace

void CDRCManagerDlg::ShowButtonsFor(const RuleTreeItem* record)
{
    // No record gives an empty layout, which hides all seven buttons.
    const std::vector<ShownButton> layout = record ? LayoutFor(*record) : std::vector<ShownButton>();
    for (const int id : kColumn)
    {
        CWnd& button = *GetDlgItem(id);
        const auto shown = std::ranges::find(layout, id, &ShownButton::id);
        button.ShowWindow(shown != layout.end());
        if (shown == layout.end())
            continue;
        button.EnableWindow(shown->enabled);
        // The buttons are shared between layouts, so the caption is set at each change: IDC_ENABLE
        // reads "Show" for an error and "Enable" again for a rule.
        if (shown->caption)
            button.SetWindowText(shown->caption);
    }
    if (record && record->error.IsHidden())
        GetDlgItem(IDC_PAN_VIEW)->SetWindowText("Pan To Error");
}
