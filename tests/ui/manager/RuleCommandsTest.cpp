/*
 * Exercises the commands of the right-hand column and renaming in the tree. Each test selects an
 * item, clicks or types, then compares the tree with the state of the rule behind it. The same
 * button ids serve several kinds of item under different captions, so what a click does depends on
 * the selection made before it.
 */
#include "ui/manager/ManagerFixture.h"

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

using RuleCommands = ManagerFixture;

TEST_F(RuleCommands, ButtonsFollowTheSelectedItem)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK"}, {"Bus"});
    AddError(rule, "error", "CLK");
    AddValidationError(rule, "problem");
    Show();
    EXPECT_THAT(Buttons(), IsEmpty());

    // Expected captions run from the top, with hidden buttons left out and disabled ones in
    // brackets. The members of a class can be switched but not removed, since they belong to the
    // class and not to the rule.
    const std::pair<user::TreePath, Labels> layouts[] = {
        {Under({"Clocks", "CLK", "error"}), {"Pan View", "(Show)", "Hide", "Details"}},
        {{"Plane Checks"}, {"Enable", "Disable"}},
        {Under({}), {"Enable", "Disable", "Set Defaults", "Add Rule"}},
        {Under({"Clocks"}), {"Enable", "Disable", "Properties", "Delete", "Clone Rule", "Populate with Nets"}},
        {Under({"Clocks", "[C] Bus"}), {"Enable", "Disable", "Remove Net/Class"}},
        {Under({"Clocks", "[C] Bus", "D0"}), {"Enable", "Disable"}},
        {Under({"Clocks", "problem"}), {"Details"}}};
    for (const auto& [path, buttons] : layouts)
    {
        Select(path);
        EXPECT_EQ(Buttons(), buttons) << path.back();
    }
}

TEST_F(RuleCommands, AddAndCloneMakeEmptyRulesWithThePreferredDefaults)
{
    // Preferences are stored as text; the new rule must give the width back as the number 0.004.
    module.SetPreference("Cross Area", "GapWidth", "0.004");
    module.SetPreference("Cross Area", "GapWidthAuto", "0");
    AddRule("Clocks", {"CLK"});
    Show();

    Select(Under({}));
    Click(IDC_ADD_CLONE);
    EXPECT_EQ(Selected(), Under({"Cross Area (3)"}));
    EXPECT_THAT(Buttons(), testing::Contains("Clone Rule"));
    EXPECT_EQ(CDRCRuleCrossArea(Tree().GetSelectedItemData()->rule).GetGapWidth(), 0.004);

    Select(Under({"Clocks"}));
    Click(IDC_ADD_CLONE);
    EXPECT_THAT(Children(Under({})), ElementsAre("Clocks", "Cross Area (3)", "Cross Area (4)"));
    // The clone of Clocks starts without nets, although Clocks itself has CLK.
    EXPECT_EQ(Tree().GetSelectedItemData()->rule.GetNetCount(), 0);

    // With a template selected the same button adds a rule of that template's type, here a custom
    // file rule.
    Select({"Ondrel Custom", "OD Custom File"});
    Click(IDC_ADD_CLONE);
    EXPECT_EQ(Tree().GetSelectedItemData()->rule.GetRuleType(), DRCRULE_CUSTOM_FILE);
}

TEST_F(RuleCommands, OnlyARuleCanBeRenamedAndNeverToNothing)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK"});
    Show();
    // F2 opens the edit, Delete clears the old text, and the last key decides whether the new text
    // is accepted or dropped.
    const auto rename = [&](const std::string& text, Qt::Key last) {
        user::Press(window, Qt::Key_F2);
        user::Press(window, Qt::Key_Delete);
        user::Type(window, text);
        user::Press(window, last);
    };

    Select(Under({"Clocks"}));
    rename("Fast nets", Qt::Key_Return);
    // An empty name is refused even when confirmed, so the rule stays "Fast nets".
    rename("", Qt::Key_Return);
    rename("Dropped", Qt::Key_Escape);
    EXPECT_STREQ(rule.GetNamePtr(), "Fast nets");
    EXPECT_THAT(Children(Under({})), ElementsAre("Fast nets"));
    // Escape closes the window when no edit is open. Here it must end the edit and go no further.
    EXPECT_TRUE(window.IsWindowVisible());

    // The path uses the new name, as the label changed with the rule. A net item takes no edit, so
    // the typed text must change neither the net nor the rule.
    Select(Under({"Fast nets", "CLK"}));
    rename("x", Qt::Key_Tab);
    EXPECT_STREQ(rule.GetNamePtr(), "Fast nets");
    EXPECT_THAT(Children(Under({"Fast nets"})), ElementsAre("CLK"));
}

TEST_F(RuleCommands, EnableAndDisableActOnTheSelectedItemAlone)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK"}, {"Bus"});
    Show();
    const user::TreePath paths[] = {{"Simple Geometry Checks"},
                                    Under({}),
                                    Under({"Clocks"}),
                                    Under({"Clocks", "CLK"}),
                                    Under({"Clocks", "[C] Bus"})};

    // Disabling a parent must not touch the boxes below it, nor a child the box above. The three
    // rule queries check the same in the data: each turns false just for its own item, so
    // disabling the group or template leaves the rule itself enabled.
    for (const user::TreePath& path : paths)
    {
        Select(path);
        Click(IDC_DISABLE);
        for (const user::TreePath& other : paths)
            EXPECT_EQ(StateOf(other), other == path ? STATE_DISABLED : STATE_ENABLED) << path.back();
        EXPECT_EQ(rule.IsEnabled(), path.back() != "Clocks");
        EXPECT_EQ(rule.IsNetEnabled(NetNamed("CLK")), path.back() != "CLK");
        EXPECT_EQ(rule.IsNetClassEnabled(NetClassNamed("Bus")), path.back() != "[C] Bus");
        // Restores the item, otherwise the next round would find two disabled boxes.
        Click(IDC_ENABLE);
    }
}

TEST_F(RuleCommands, DeletingARuleRemovesItsResultsWhereverTheyStand)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK"});
    AddError(rule, "listed", "CLK");
    // ADDR is not in the rule, so this error stands at the top level, outside the rule's own
    // branch. Deleting the branch alone would leave it behind.
    AddError(rule, "stray", "ADDR");
    AddError(AddRule("Spare"), "another stray", "ADDR");
    Show();
    ASSERT_THAT(Children({}), testing::Contains("stray"));

    Select(Under({"Clocks"}));
    Click(IDC_DELETE);
    // The handle the test still holds has to notice that its rule is gone.
    EXPECT_FALSE(rule.IsValid());
    EXPECT_THAT(Children(Under({})), ElementsAre("Spare"));
    EXPECT_THAT(Children({}), testing::Not(testing::Contains("stray")));
    // The stray error of the other rule must not be swept away as well.
    EXPECT_THAT(Children({}), testing::Contains("another stray"));
    EXPECT_EQ(Selected(), Under({}));
    EXPECT_THAT(Buttons(), testing::Contains("Add Rule"));
}

TEST_F(RuleCommands, RemovingMembersSelectsANeighbourAndAtLastLeavesTheRuleUnchecked)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"ADDR", "CLK"}, {"Bus"});
    rule.SetVerified(true);
    rule.SetDone(true);
    Show();

    Select(Under({"Clocks", "ADDR"}));
    Click(IDC_DELETE);
    // The rule lists [C] Bus, ADDR, CLK. Removing ADDR selects the item before it; removing the
    // class, which is then first, selects the one after it.
    EXPECT_EQ(Selected(), Under({"Clocks", "[C] Bus"}));
    Click(IDC_DELETE);
    EXPECT_EQ(Selected(), Under({"Clocks", "CLK"}));
    EXPECT_THAT(NetsOf(rule).ToVector(), ElementsAre(NetNamed("CLK")));
    EXPECT_EQ(rule.GetNetClassCount(), 0);
    // The results of the remaining net still count, so the rule stays green.
    EXPECT_EQ(ImageOf(Under({"Clocks"})), IMAGE_GREEN);

    Click(IDC_DELETE);
    EXPECT_EQ(Selected(), Under({"Clocks"}));
    // With the last member gone no result is left to stand for, so both flags are cleared and the
    // image turns white.
    EXPECT_FALSE(rule.IsVerified() || rule.IsDone());
    EXPECT_EQ(ImageOf(Under({"Clocks"})), IMAGE_WHITE);
}

} // namespace
