/*
 * Pins down how the tree arranges rules, nets, classes and findings in its two hierarchies, and in
 * which order, state and colour they appear. Tests fill the rules first, show the window, then
 * switch hierarchy or sorting and compare the labels under a path. The last test needs no window:
 * it maps status bits straight to images.
 */
#include "ui/manager/ManagerFixture.h"

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

using RuleTree = ManagerFixture;

TEST_F(RuleTree, ShowsRulesByTemplateOrByNet)
{
    AddRule("Clocks", {"addr2", "CLK", "ADDR"}, {"Bus", "Aux"}).EnableNet(NetNamed("ADDR"), false);
    AddRule("Spare", {"CLK", "D0"}).Enable(false);
    Show();

    EXPECT_THAT(Children({}),
                ElementsAre("Simple Geometry Checks", "Plane Checks", "Differential Net Checks", "Ondrel Custom"));
    EXPECT_THAT(Children({"Differential Net Checks"}), ElementsAre("Common Mode", "Diff. Net Proper Reference"));
    EXPECT_THAT(Children(Under({})), ElementsAre("Clocks", "Spare"));
    // Classes come before nets, and capitals before small letters, which puts addr2 after CLK.
    EXPECT_THAT(Children(Under({"Clocks"})), ElementsAre("[C] Aux", "[C] Bus", "ADDR", "CLK", "addr2"));
    // Members keep the order in which the board's class names them, not the alphabetical one.
    EXPECT_THAT(Children(Under({"Clocks", "[C] Bus"})), ElementsAre("D1", "D0"));

    ChooseHierarchy("Class/Net");
    EXPECT_THAT(Children({}), ElementsAre("[C] Aux", "[C] Bus", "ADDR", "CLK", "D0", "D1", "GND", "addr2"));
    EXPECT_THAT(Children({"CLK"}), ElementsAre("Clocks", "Spare"));
    // D0 appears twice: inside the class with the rule that holds the class, and at the top level
    // with the rule that names the net itself.
    EXPECT_THAT(Children({"[C] Bus", "D0"}), ElementsAre("Clocks"));
    EXPECT_THAT(Children({"D0"}), ElementsAre("Spare"));

    // A net counts as enabled when some rule checks it: CLK is on through Clocks although Spare is
    // off, while D0 has just the disabled Spare. The entry ADDR under Clocks is off because that
    // net was disabled in the rule. GND has no rule, so it has no box.
    const std::pair<user::TreePath, eStateImage> states[] = {
        {{"CLK"}, STATE_ENABLED},           {{"CLK", "Clocks"}, STATE_ENABLED},
        {{"CLK", "Spare"}, STATE_DISABLED}, {{"ADDR", "Clocks"}, STATE_DISABLED},
        {{"D0"}, STATE_DISABLED},           {{"GND"}, STATE_NO_BOX},
        {{"[C] Bus"}, STATE_NO_BOX},        {{"[C] Bus", "D0", "Clocks"}, STATE_ENABLED}};
    for (const auto& [path, state] : states)
        EXPECT_EQ(StateOf(path), state) << testing::PrintToString(path);
}

TEST_F(RuleTree, KeepsASelectionThatBothHierarchiesHave)
{
    AddRule("Clocks", {"CLK"});
    Show();
    Select(Under({"Clocks", "CLK"}));

    // The same pair of rule and net exists in both trees with its order reversed, so the selection
    // can be carried across.
    ChooseHierarchy("Class/Net");
    EXPECT_THAT(Selected(), ElementsAre("CLK", "Clocks"));
    EXPECT_THAT(Buttons(), IsEmpty());
    ChooseHierarchy("Group/Template");
    EXPECT_EQ(Selected(), Under({"Clocks", "CLK"}));
    EXPECT_THAT(Buttons(), ElementsAre("Enable", "Disable", "Remove Net/Class"));

    // A rule alone may stand under many nets in the other hierarchy and has no single counterpart,
    // so the selection is dropped.
    Select(Under({"Clocks"}));
    ChooseHierarchy("Class/Net");
    EXPECT_THAT(Selected(), IsEmpty());
    EXPECT_THAT(Buttons(), IsEmpty());
}

TEST_F(RuleTree, SortsItemsWithErrorsFirstWhateverTheirNumber)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"addr2", "CLK", "ADDR"}, {"Bus", "Aux"});
    AddError(rule, "one", "addr2");
    AddError(rule, "two", "addr2");
    AddError(rule, "three", "CLK");
    AddError(rule, "four", "D1", "Bus");
    Show();
    Select(Under({"Clocks", "addr2", "one"}));

    user::Choose(window, IDC_SORT, "By Errors");
    // Items with errors form a first group and the rest a second, both in the usual order. CLK
    // with one error therefore precedes addr2 with two.
    EXPECT_THAT(Children(Under({"Clocks"})), ElementsAre("[C] Bus", "CLK", "addr2", "[C] Aux", "ADDR"));
    EXPECT_EQ(Selected(), Under({"Clocks", "addr2", "one"}));

    ChooseHierarchy("Class/Net");
    // D1 moves forward too, although its error was found through the class Bus.
    EXPECT_THAT(Children({}), ElementsAre("[C] Bus", "CLK", "D1", "addr2", "[C] Aux", "ADDR", "D0", "GND"));
    user::Choose(window, IDC_SORT, "Alphabetically");
    EXPECT_THAT(Children({}), ElementsAre("[C] Aux", "[C] Bus", "ADDR", "CLK", "D0", "D1", "GND", "addr2"));
}

TEST_F(RuleTree, PlacesEachFindingUnderWhatItConcerns)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK"}, {"Bus"});
    AddError(rule, "first", "CLK");
    AddError(rule, "second", "CLK");
    AddValidationError(rule, "problem", "CLK");
    AddError(rule, "of a member", "D1", "Bus");
    AddError(rule, "of a class", "", "Bus");
    AddError(rule, "of another net", "ADDR");
    AddValidationError(rule, "of the rule");
    Show();

    // A finding without a net stands between the classes and the nets.
    EXPECT_THAT(Children(Under({"Clocks"})), ElementsAre("[C] Bus", "of the rule", "CLK"));
    // Errors are listed with the latest first, and here the validation error precedes them. The
    // other hierarchy puts it after them.
    EXPECT_THAT(Children(Under({"Clocks", "CLK"})), ElementsAre("problem", "second", "first"));
    // The error of the class as a whole is not listed among the members.
    EXPECT_THAT(Children(Under({"Clocks", "[C] Bus"})), ElementsAre("D1", "D0"));
    EXPECT_THAT(Children(Under({"Clocks", "[C] Bus", "D1"})), ElementsAre("of a member"));
    // ADDR is not in the rule, so its error goes to the top level, ahead of the groups.
    EXPECT_EQ(Children({}).front(), "of another net");
    EXPECT_EQ(ImageOf(Under({"Clocks", "CLK", "first"})), IMAGE_RED);
    EXPECT_EQ(ImageOf(Under({"Clocks", "CLK", "problem"})), IMAGE_OLIVE);

    ChooseHierarchy("Class/Net");
    EXPECT_THAT(Children({"CLK", "Clocks"}), ElementsAre("second", "first", "problem"));
    EXPECT_THAT(Children({"[C] Bus", "D1", "Clocks"}), ElementsAre("of a member"));
    // Findings that name no net have no net item here and come to the top level.
    EXPECT_THAT(Children({}), testing::IsSupersetOf({"of a class", "of another net", "of the rule"}));
}

// The status is a set of bits, so a parent can combine the results of its children. The cases
// cover no status, the single ones and the mixtures of errors, validation errors and clean
// results.
TEST(StatusImage, ShowsEachMixtureOfResultsInItsOwnColours)
{
    const std::pair<int, eItemImage> cases[] = {
        {0, IMAGE_WHITE},
        {DONE_NOT_RUN, IMAGE_WHITE},
        {DONE_VERIFIED, IMAGE_GREY},
        {DONE_CLEAN, IMAGE_GREEN},
        {DONE_ERRORS, IMAGE_RED},
        {DONE_VALIDATION_ERRORS, IMAGE_OLIVE},
        {DONE_ERRORS | DONE_CLEAN, IMAGE_RED_GREEN},
        {DONE_VALIDATION_ERRORS | DONE_CLEAN, IMAGE_OLIVE_GREEN},
        {DONE_VALIDATION_ERRORS | DONE_ERRORS, IMAGE_RED_OLIVE},
        {DONE_VALIDATION_ERRORS | DONE_ERRORS | DONE_CLEAN, IMAGE_OLIVE_GREEN_RED}};
    for (const auto& [status, image] : cases)
        EXPECT_EQ(GetStatusImage(status), image) << std::hex << status;
}

} // namespace
