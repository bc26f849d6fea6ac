/*
 * Sets up the board and the window that the editor tests share, and gives them one way through a
 * rule's property dialog. Edit brings up the window through Tree, selects the rule at PathTo and
 * answers the dialog; ReferenceOf reads from the rule itself what was stored.
 */
#include "ui/editors/EditorFixture.h"

#include "support/BoardBuilder.h"

namespace
{

// U1's pins span 4 by 12 mm. The picture tests compute with these numbers, so they have to change
// together with the positions here.
Board ChipsBoard()
{
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Supply("V12", 12)
        .Net("N10")
        .Net("N2", 1e8)
        .Pin("U1.1", "GND", {0, 0})
        .Pin("U1.10", "N10", {4, 0})
        .Pin("U1.2", "N2", {0, 4}, {.high = {"8"}, .low = {"1", "7"}})
        .Pin("U1.3", "N10", {0, 8}, {.low = {"1"}})
        .Pin("U1.7", "GND", {0, 12})
        .Pin("U1.8", "VCC", {4, 12})
        .Pin("U1.9", "V12", {4, 8})
        .Pin("U2.A", "N2", {20, 0})
        .Pin("U2.G", "GND", {22, 0})
        .Pin("U3.1", "LONE", {30, 0});
}

std::string Join(const std::vector<ODB_DRCPin>& pins)
{
    std::string names;
    for (const ODB_DRCPin& pin : pins)
        names.append(names.empty() ? "" : " ").append(pin.GetNamePtr());
    // A side without pins gives "-", so an empty reference reads "- / -" and not "none".
    return names.empty() ? "-" : names;
}

} // namespace

EditorFixture::EditorFixture() : module(ChipsBoard()) {}

user::TreePath EditorFixture::PathTo(const ODB_DRCRule& rule)
{
    const RuleTreeItem record = RuleTreeItem::Of(rule);
    return {record.group.GetName(), record.ruleTemplate.GetName(), rule.GetNamePtr()};
}

// The window lists the rules that there are when it is first needed.
const CRuleTree& EditorFixture::Tree()
{
    window.ShowModeless();
    return *window.GetDlgItem<CRuleTree>(IDC_RULE_TREE);
}

void EditorFixture::Edit(const ODB_DRCRule& rule, int button, const std::function<void(CDialog&)>& action)
{
    if (user::SelectedPath(Tree()) != PathTo(rule))
        user::ClickItem(Tree(), PathTo(rule));
    // The handler has to be in place before the click that opens the dialog.
    const auto opened = user::WhenDialogOpens([&](CDialog& dialog) {
        action(dialog);
        user::Click(dialog, button);
    });
    user::Click(window, IDC_PROPERTIES);
}

std::string ReferenceOf(const ODB_DRCRule& rule, const std::string& pin)
{
    const ODB_DRCPinPowerReference reference = CDRCPinRefRule(rule).FindPinRef(PinNamed(pin));
    if (!reference)
        return "none";
    return Join(LowPinsOf(reference).ToVector()) + " / " + Join(HighPinsOf(reference).ToVector()) +
           (reference.IsUserConfirmed() ? " confirmed" : "");
}
