/*
 * Checks what the Properties button and a double-click do for a rule, a template and a finding.
 * Dialogs and message boxes are answered by handlers set up before the action that opens them, and
 * the test then reads the tree, the rule or the recorded calls.
 */
#include "support/BoardBuilder.h"
#include "ui/manager/ManagerFixture.h"

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Properties = ManagerFixture;

// The button is captured by value because the handler runs after this function has returned.
user::Expected CloseDialogWith(int button)
{
    return user::WhenDialogOpens([button](CDialog& dialog) { user::Click(dialog, button); });
}

TEST_F(Properties, OnlyOkInTheDialogClearsTheResults)
{
    const ODB_DRCRule rule = AddRule("Slots", {"CLK"});
    AddError(rule, "Crossing", "CLK");
    rule.SetVerified(true);
    rule.SetDone(true);
    Show();
    // Taken while the rule counts as done, to show later that accepting the dialog changes the
    // image.
    const int checkedImage = ImageOf(Under({"Slots"}));

    const auto cancelled = CloseDialogWith(IDCANCEL);
    user::DoubleClickItem(Tree(), Under({"Slots"}));
    EXPECT_THAT(Children(Under({"Slots", "CLK"})), ElementsAre("Crossing"));

    const auto accepted = CloseDialogWith(IDOK);
    Click(IDC_PROPERTIES);
    EXPECT_THAT(Children(Under({"Slots", "CLK"})), IsEmpty());
    EXPECT_EQ(rule.GetErrorCount(), 0);
    EXPECT_FALSE(rule.IsDone() || rule.IsVerified());
    EXPECT_NE(ImageOf(Under({"Slots"})), checkedImage);
}

TEST_F(Properties, ATemplateHasOnlyAHelpText)
{
    Show();
    const auto told = user::AnswerMessageBox(
        "Help", "The dialog that defines default parameter of rule template\n \"Cross Area\"\n must be invoked here");
    // The empty list leads to the template item itself, not to a rule.
    user::DoubleClickItem(Tree(), Under({}));
}

TEST_F(Properties, AFindingHasDetailsAndADoubleClickPansToIt)
{
    const ODB_DRCRule rule = AddRule("Slots", {}, {"Bus"});
    AddError(rule, "Crossing", "D1", "Bus").SetPosition(MmPoint{30, 28.5});
    AddValidationError(rule, "No planes");
    Show();

    user::DoubleClickItem(Tree(), Under({"Slots", "[C] Bus", "D1", "Crossing"}));
    // The position is set in millimetres but passed on in metres: 30 and 28.5 become 0.03 and
    // 0.0285.
    EXPECT_THAT(module.calls, Contains("PanTo 0.03 0.0285"));
    const auto error =
        user::AnswerMessageBox("Details", "Crossing\n\nRule: Slots\nNet: D1\nClass: Bus\nPosition: 30.000, 28.500 mm");
    Click(IDC_PROPERTIES);

    user::DoubleClickItem(Tree(), Under({"Slots", "No planes"}));
    // This finding has neither net, class nor position, so those lines drop out of the text.
    const auto validationError = user::AnswerMessageBox("Details", "No planes\n\nRule: Slots");
    Click(IDC_PROPERTIES);
}

} // namespace
