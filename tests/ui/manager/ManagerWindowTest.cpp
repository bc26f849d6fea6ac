/*
 * Drives the whole manager window with simulated clicks and keys, and checks what reaches the
 * host, what the tree shows and how the layout follows a resize. The module records the calls it
 * receives in order, so a test can tell a hand-over of the rules from a plain close. Runs use the
 * real check on the slotted board, which is why the expected findings follow from its geometry.
 */
#include "ui/manager/ManagerFixture.h"

#include "window/controls/TreeView.h"

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using ManagerWindow = ManagerFixture;

// Must match the text the check reports for CLK word for word, since tree items are found by their
// label.
const std::string kClockError = "Net \"CLK\" path crosses area cutout";

TEST_F(ManagerWindow, OkHandsTheRulesOverBeforeItCloses)
{
    AddRule("Clocks", {"CLK"});
    Show();
    Click(IDOK);

    EXPECT_THAT(module.host.GetRules(), SizeIs(1));
    // Stops the test here if there are too few calls, because first(3) on a shorter span is
    // undefined. More than three also means that the last call is not one of the first three.
    ASSERT_GT(module.calls.size(), 3U);
    EXPECT_THAT(std::span(module.calls).first(3), ElementsAre("AttachRulesData", "Refresh", "DetachRulesData"));
    EXPECT_EQ(module.calls.back(), "OnDRCClosed");
    EXPECT_EQ(module.manager.GetDatabase(), nullptr);
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_THAT(Children({}), IsEmpty());
}

TEST_F(ManagerWindow, EscapeClosesWithoutAHandOver)
{
    AddRule("Clocks", {"CLK"});
    Show();
    user::Press(window, Qt::Key_Escape);

    EXPECT_THAT(module.calls, Not(Contains("AttachRulesData")));
    EXPECT_THAT(module.calls, Contains("OnDRCClosed").Times(1));
    EXPECT_EQ(module.manager.GetDatabase(), nullptr);
    EXPECT_FALSE(window.IsWindowVisible());
}

TEST_F(ManagerWindow, IsHarmlessOnceTheHostHasClosedTheModule)
{
    AddRule("Clocks", {"CLK"});
    Show();
    module.manager.Close();
    // Forgets the calls up to and including the close, so the final expectation sees just what the
    // clicks below cause.
    module.calls.clear();

    Select(Under({"Clocks"}));
    for (const int id : {IDC_ADD_CLONE, IDC_RUN, IDC_DISABLE, IDC_DELETE})
        Click(id);
    ChooseHierarchy("Class/Net");
    Click(IDOK);
    EXPECT_THAT(module.calls, ElementsAre("OnDRCClosed"));
}

TEST_F(ManagerWindow, RunShowsOneSetOfFindingsBetweenTwoHandOvers)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"ADDR", "CLK"}, {"Bus"});
    // The rule does not hold addr2, so this old error has no net item to stand under and appears
    // at the top level.
    AddError(rule, "of a net that has left the rule", "addr2");
    AddRule("Supplies", {"GND"});
    AddRule("Spare", {"D0"}).Enable(false);
    Show();

    Click(IDC_RUN);
    EXPECT_THAT(module.calls, Contains("AttachRulesData").Times(2));
    // One error for CLK and one for D1, which the rule reaches through the class Bus. ADDR and D0
    // miss the slot.
    EXPECT_THAT(module.host.GetRules().front().errors, SizeIs(2));
    // Four is the number of template groups, so the stray error from before the run is gone from
    // the top level.
    EXPECT_THAT(Children({}), SizeIs(4));

    Select(Under({"Supplies", "GND", "Net \"GND\" is power-supply"}));
    Select(Under({"Clocks", "[C] Bus", "D1", "Net \"D1\" path crosses area cutout"}));
    Select(Under({"Clocks", "CLK", kClockError}));
    user::SaveScreenshot(window, "manager");

    // A second run must replace the findings of the first. If it added to them, CLK would list the
    // same error twice.
    Click(IDC_RUN);
    EXPECT_THAT(Children(Under({"Clocks", "CLK"})), ElementsAre(kClockError));
    EXPECT_THAT(Buttons(), IsEmpty()) << "The selected error went with the first run";

    // A parent mixes the results below it: Clocks has failing CLK and passing ADDR, hence red and
    // green. Supplies has just the power-supply finding, hence olive, and the disabled Spare is
    // not run and stays white.
    const std::pair<Labels, eItemImage> images[] = {{{"Clocks"}, IMAGE_RED_GREEN},
                                                    {{"Clocks", "CLK"}, IMAGE_RED},
                                                    {{"Clocks", "ADDR"}, IMAGE_GREEN},
                                                    {{"Clocks", "[C] Bus"}, IMAGE_RED_GREEN},
                                                    {{"Clocks", "[C] Bus", "D0"}, IMAGE_GREEN},
                                                    {{"Supplies"}, IMAGE_OLIVE},
                                                    {{"Spare"}, IMAGE_WHITE}};
    for (const auto& [path, image] : images)
        EXPECT_EQ(ImageOf(Under(path)), image) << path.back();
}

TEST_F(ManagerWindow, ARunLeavesOpenWhatTheUserOpened)
{
    const ODB_DRCRule rule = AddRule("Clocks", {"CLK", "ADDR"}, {"Bus"});
    AddError(rule, "old", "CLK");
    Show();
    Select(Under({"Clocks"}));
    // In a Qt tree the asterisk opens everything below the current item, and Left then closes that
    // item alone. The children stay marked as open inside a closed parent, which is the state the
    // run has to restore.
    user::Press(window, Qt::Key_Asterisk);
    user::Press(window, Qt::Key_Left);

    Click(IDC_RUN);
    const auto isOpen = [&](const Labels& labels) { return user::FindItem(Tree(), Under(labels))->isExpanded(); };
    EXPECT_FALSE(isOpen({"Clocks"}));
    EXPECT_TRUE(isOpen({"Clocks", "CLK"}));
    EXPECT_TRUE(isOpen({"Clocks", "[C] Bus"}));
    EXPECT_THAT(Children(Under({"Clocks", "CLK"})), ElementsAre(kClockError));
    EXPECT_EQ(Selected(), Under({"Clocks"}));
}

TEST_F(ManagerWindow, ValidateClearsOldErrorsAndKeepsTheSelection)
{
    AddRule("Clocks", {"CLK"});
    Show();
    ChooseHierarchy("Class/Net");
    // In this hierarchy the net comes first and the rules that check it stand below.
    Select({"CLK", "Clocks"});

    Click(IDC_RUN);
    EXPECT_THAT(Children({"CLK", "Clocks"}), ElementsAre(kClockError));
    EXPECT_EQ(ImageOf({"CLK"}), IMAGE_RED);

    Click(IDC_VALIDATE);
    EXPECT_THAT(Children({"CLK", "Clocks"}), IsEmpty());
    EXPECT_EQ(ImageOf({"CLK", "Clocks"}), IMAGE_GREY);
    EXPECT_THAT(Selected(), ElementsAre("CLK", "Clocks"));
}

TEST_F(ManagerWindow, ACancelledRunKeepsWhatItFoundAndTheOldFindingsOfLaterRules)
{
    const ODB_DRCRule cut = AddRule("Clocks", {"CLK", "ADDR", "D1"});
    AddError(AddRule("Later", {"D0"}), "old", "D0");
    Show();

    // The nets are checked in the order CLK, ADDR, D1. Cancelling at the message for ADDR leaves
    // the error of CLK found and D1 not reached, though D1 crosses the slot too.
    module.progress.CancelAt("SetMessage Check net ADDR");
    Click(IDC_RUN);
    EXPECT_FALSE(cut.IsDone());
    EXPECT_THAT(Children(Under({"Clocks", "CLK"})), ElementsAre(kClockError));
    EXPECT_THAT(Children(Under({"Clocks", "D1"})), IsEmpty());
    // The run never got to this rule, so its earlier finding has to survive.
    EXPECT_THAT(Children(Under({"Later", "D0"})), ElementsAre("old"));
    EXPECT_THAT(module.host.GetRules().front().errors, SizeIs(1));
}

TEST_F(ManagerWindow, TheTreeGrowsWithTheWindowAndTheButtonsKeepToItsEdges)
{
    Show();
    const auto placeOf = [&](int id) { return window.GetDlgItem(id)->GetWindowRect(); };
    std::map<int, CRect> before;
    for (const ControlTemplate& entry : ManagerTemplate().controls)
        before[entry.id] = placeOf(entry.id);

    user::Resize(window, 120, 40);
    EXPECT_EQ(placeOf(IDC_RULE_TREE).Size(),
              (CSize{before[IDC_RULE_TREE].Width() + 120, before[IDC_RULE_TREE].Height() + 40}));
    for (const auto& [id, old] : before)
    {
        // The sort controls keep their horizontal place; the other controls move their right edge
        // along with the window.
        const bool staysLeft = id == IDC_SORT || id == IDC_SORT_LABEL;
        // Controls that end above the Validate button keep their height position; that button and
        // what lies level with it or lower go down by the 40 added.
        const bool staysUp = old.bottom < before[IDC_VALIDATE].top;
        EXPECT_EQ(placeOf(id).right, old.right + (staysLeft ? 0 : 120)) << id;
        EXPECT_EQ(placeOf(id).bottom, old.bottom + (staysUp ? 0 : 40)) << id;
    }

    // Asks for far less than the 120 and 40 added before. The tree returns exactly to its first
    // place, so the window does not shrink below its opening size.
    user::Resize(window, -300, -300);
    EXPECT_EQ(placeOf(IDC_RULE_TREE), before[IDC_RULE_TREE]);
}

} // namespace
