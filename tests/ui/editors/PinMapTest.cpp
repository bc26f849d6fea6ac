/*
 * Tests the grid that maps a rule's signal pins to their reference pins, grouped by net or by
 * component with a group row above the pins. It opens with the filter for incomplete pins on, so
 * U1.2, which has references on both sides, has no row until the filter is switched off; the row
 * numbers in the tests depend on this. Changes are made with the confirmation boxes or in the pin
 * dialog, which AssignHighPin answers, and they last only if OK closes the window.
 */
#include "support/BoardBuilder.h"
#include "ui/editors/EditorFixture.h"
#include "ui/editors/ReferenceDlg.h"
#include "ui/editors/pins/PowerReferencePinDlg.h"

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using user::RowWith;
using user::ShownTexts;
using enum CDRCRuleReferenceDlg::eControl;
using enum CGXPowerPinMapGrid::eColumn;

constexpr const char* kUnassigned = "<not assigned>";
// This is the whole text the box is expected to show, so a change of wording in the window has to
// be repeated here.
constexpr const char* kWarning = "You are going to assign reference power supply pins\n"
                                 "for multiple signlal pins of the same component.\n"
                                 "All assignment made to these pins earlier will be lost.\n"
                                 "    Do you want to continue?";

CGXPowerPinMapGrid& MapOf(const CDialog& dialog)
{
    return *dialog.GetDlgItem<CGXPowerPinMapGrid>(IDC_PIN_MAP);
}

user::Expected AssignHighPin(const std::string& pin)
{
    // The handler runs after this function has returned, so it holds its own copy of the pin name.
    // Callers keep the result in a variable and ask for it before the click that opens the dialog.
    return user::WhenDialogOpens([pin](CDialog& dialog) {
        auto& available = *dialog.GetDlgItem<CGXPowerPinGrid>(CPowerReferencePinDlg::IDC_AVAILABLE_PINS);
        user::ClickCellButton(available, RowWith(available, CGXPowerPinGrid::COLUMN_PIN, pin),
                              CGXPowerPinGrid::COLUMN_RIGHT_ARROW);
        user::Click(dialog, IDOK);
    });
}

class PinMapTest : public EditorFixture
{
protected:
    const ODB_DRCRule rule = module.AddRule(DRCRULE_PROPER_REFERENCE, {"N10", "N2"});
};

TEST_F(PinMapTest, ListsThePinsUnderTheirNetsOrComponentsInNaturalOrder)
{
    Edit(rule, IDCANCEL, [](CDialog& dialog) {
        CGXPowerPinMapGrid& map = MapOf(dialog);
        // N2 comes before N10 and U1.3 before U1.10, because digits are compared as numbers. The
        // empty texts are the group rows.
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "U2.A", "", "U1.3", "U1.10"));

        user::Click(dialog, IDC_INCOMPLETE_ONLY);
        EXPECT_THAT(ShownTexts(map, COLUMN_GROUP), ElementsAre("N2", "", "", "N10", "", ""));
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "U1.2", "U2.A", "", "U1.3", "U1.10"));
        EXPECT_THAT(ShownTexts(map, COLUMN_OTHER_GROUP), ElementsAre("", "U1", "U2", "", "U1", "U1"));
        EXPECT_THAT(ShownTexts(map, COLUMN_LOW_PINS), ElementsAre("", "1, 7", kUnassigned, "", "1", kUnassigned));
        EXPECT_THAT(ShownTexts(map, COLUMN_HIGH_PINS), ElementsAre("", "8", kUnassigned, "", kUnassigned, kUnassigned));
        // A pin without a reference has an empty box, while "0" stands for a reference that is not
        // confirmed.
        EXPECT_THAT(ShownTexts(map, COLUMN_CONFIRMED), ElementsAre("", "0", "", "", "0", ""));

        user::Click(dialog, IDC_BY_COMPONENT);
        EXPECT_EQ(map.GetValue(0, COLUMN_GROUP), "Component");
        EXPECT_THAT(ShownTexts(map, COLUMN_GROUP), ElementsAre("U1", "", "", "", "U2", ""));
        // Under a component the pin names lose its prefix, and the other group is the net.
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "2", "3", "10", "", "A"));
        EXPECT_THAT(ShownTexts(map, COLUMN_OTHER_GROUP), ElementsAre("", "N2", "N10", "N10", "", "N2"));
    });
}

TEST_F(PinMapTest, GroupsCollapseAndPinNamesCannotBeEdited)
{
    Edit(rule, IDCANCEL, [](CDialog& dialog) {
        CGXPowerPinMapGrid& map = MapOf(dialog);
        user::TypeInCell(map, 2, COLUMN_PIN, "x");
        user::Press(map, Qt::Key_Delete);
        user::ClickCellButton(map, 3, COLUMN_COLLAPSE);
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "U2.A", ""));
        user::ClickCellButton(map, 1, COLUMN_COLLAPSE);
        // Collapsed rows keep their numbers, so N10 is still row 3 with both groups closed, and
        // this click opens it again.
        user::ClickCellButton(map, 3, COLUMN_COLLAPSE);
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "", "U1.3", "U1.10"));

        // Changing the grouping builds the rows anew, with no group collapsed and the filter still
        // on.
        user::Click(dialog, IDC_BY_COMPONENT);
        EXPECT_THAT(ShownTexts(map, COLUMN_PIN), ElementsAre("", "3", "10", "", "A"));
    });
}

TEST_F(PinMapTest, OkKeepsTheAssignmentsAndCancelOnlyWhatTheBoardGave)
{
    const auto assign = [](CDialog& dialog) {
        CGXPowerPinMapGrid& map = MapOf(dialog);
        // Ticking the box of a pin without a reference creates an empty, confirmed one.
        user::ClickCellButton(map, RowWith(map, COLUMN_PIN, "U2.A"), COLUMN_CONFIRMED);
        const auto assigned = AssignHighPin("9");
        const ROWCOL row = RowWith(map, COLUMN_PIN, "U1.3");
        user::ClickCellButton(map, row, COLUMN_PIN);
        EXPECT_EQ(map.GetValue(row, COLUMN_HIGH_PINS), "9");
        EXPECT_EQ(map.GetValue(row, COLUMN_CONFIRMED), kChecked);
    };

    Edit(rule, IDCANCEL, assign);
    EXPECT_EQ(ReferenceOf(rule, "U1.3"), "1 / -");
    EXPECT_EQ(ReferenceOf(rule, "U2.A"), "none");

    Edit(rule, IDOK, assign);
    EXPECT_EQ(ReferenceOf(rule, "U1.3"), "1 / 9 confirmed");
    EXPECT_EQ(ReferenceOf(rule, "U2.A"), "- / - confirmed");

    // Clearing the box withdraws the confirmation but keeps the reference. Row 2 is U2.A again,
    // because a reference without pins still counts as incomplete.
    Edit(rule, IDOK, [](CDialog& dialog) { user::ClickCellButton(MapOf(dialog), 2, COLUMN_CONFIRMED); });
    EXPECT_EQ(ReferenceOf(rule, "U2.A"), "- / -");
}

TEST_F(PinMapTest, ASelectedComponentMarksItsPinsUntilAnotherRowIsSelected)
{
    Edit(rule, IDCANCEL, [](CDialog& dialog) {
        CGXPowerPinMapGrid& map = MapOf(dialog);
        const CWnd& button = *dialog.GetDlgItem(IDC_ASSIGN_MULTIPLE);
        user::ClickCell(map, 2, 0);
        EXPECT_FALSE(button.IsWindowEnabled());

        user::Click(dialog, IDC_BY_COMPONENT);
        // With the filter on, row 1 is U1, rows 2 and 3 are its pins 3 and 10, row 4 is U2 and row
        // 5 its pin A.
        const CGXStyle unmarked = map.GetStyle(3, COLUMN_HIGH_PINS);
        user::ClickCell(map, 1, 0);
        EXPECT_TRUE(button.IsWindowEnabled());
        EXPECT_EQ(map.GetStyle(3, COLUMN_HIGH_PINS).interior, RGB(32, 32, 32));
        EXPECT_EQ(map.GetStyle(5, COLUMN_HIGH_PINS).interior, unmarked.interior);
        user::SaveScreenshot(dialog, "pin-map-selection");

        user::ClickCell(map, 5, 0);
        EXPECT_EQ(map.GetStyle(3, COLUMN_HIGH_PINS).interior, unmarked.interior);
        EXPECT_EQ(map.GetStyle(3, COLUMN_HIGH_PINS).text.colour, RGB(191, 0, 0));

        user::Click(dialog, IDC_BY_NET);
        EXPECT_FALSE(button.IsWindowEnabled());
    });
}

TEST_F(PinMapTest, SeveralPinsAreAssignedOnlyWithinOneComponentAndAfterAWarning)
{
    Edit(rule, IDOK, [&](CDialog& dialog) {
        user::Click(dialog, IDC_BY_COMPONENT);
        user::ClickCell(MapOf(dialog), 1, 0);
        user::ClickCell(MapOf(dialog), 5, 0, Qt::ControlModifier);
        const auto refused =
            user::AnswerMessageBox("Assign Reference Pins", "Selected pins belong to different components!");
        user::Click(dialog, IDC_ASSIGN_MULTIPLE);

        user::ClickCell(MapOf(dialog), 1, 0);
        const auto declined = user::AnswerMessageBox("Assign Reference Pins", kWarning, IDNO);
        user::Click(dialog, IDC_ASSIGN_MULTIPLE);
        EXPECT_EQ(ReferenceOf(rule, "U1.3"), "1 / -");

        // One click needs both answers: the warning comes first, and the pin dialog follows after
        // Yes.
        const auto accepted = user::AnswerMessageBox("Assign Reference Pins", kWarning, IDYES);
        const auto assigned = AssignHighPin("8");
        user::Click(dialog, IDC_ASSIGN_MULTIPLE);
        EXPECT_THAT(ShownTexts(MapOf(dialog), COLUMN_HIGH_PINS), ElementsAre("", "8", "8", "", kUnassigned));

        user::ClickCell(MapOf(dialog), 5, 0);
        const auto withoutWarning = AssignHighPin("G");
        user::Click(dialog, IDC_ASSIGN_MULTIPLE);
    });
    // The new assignment replaces the old one as a whole, so U1.3 has lost its low pin 1.
    EXPECT_EQ(ReferenceOf(rule, "U1.3"), "- / 8 confirmed");
    EXPECT_EQ(ReferenceOf(rule, "U1.10"), "- / 8 confirmed");
    EXPECT_EQ(ReferenceOf(rule, "U2.A"), "- / G confirmed");
    EXPECT_EQ(ReferenceOf(rule, "U1.2"), "1 7 / 8") << "The filter hid this pin";
}

TEST_F(PinMapTest, ARebuildWithoutRecordsEmptiesTheGrid)
{
    const ODB_DRCRule lone = module.AddRule(DRCRULE_DIFF_PROPER_REFERENCE, {"LONE"});
    Edit(lone, IDCANCEL, [&](CDialog& dialog) {
        EXPECT_THAT(ShownTexts(MapOf(dialog), COLUMN_PIN), ElementsAre("", "U3.1"));
        // The grid still shows the pin when its net leaves the rule. The change of grouping makes
        // it collect the pins again, and with none found the old rows have to go.
        lone.ExcludeNet(NetNamed("LONE"));
        user::Click(dialog, IDC_BY_COMPONENT);
        EXPECT_THAT(ShownTexts(MapOf(dialog), COLUMN_PIN), IsEmpty());
    });
}

TEST(PinMapOrder, GroupsWhoseNamesSortAlikeKeepTheirOwnPins)
{
    // The two net names differ only in case, and their pins alternate. Grouping by sort order
    // alone would put the three pins together or split clk in two.
    const OpenModule module(
        BoardBuilder::TwoLayers().Pin("U1.1", "clk", {0, 0}).Pin("U1.2", "CLK", {1, 0}).Pin("U1.3", "clk", {2, 0}));
    CGXPowerPinMapGrid grid;
    // No dialog has set up this grid, so it gets its columns here before the map fills them.
    grid.SetColCount(COLUMN_CONFIRMED);
    PinMap(CDRCPinRefRule(module.AddRule(DRCRULE_PROPER_REFERENCE, {"clk", "CLK"})), grid)
        .Rebuild(PINMAP_HIERARCHY_NET, false);
    EXPECT_THAT(ShownTexts(grid, COLUMN_PIN), ElementsAre("", "U1.1", "U1.3", "", "U1.2"));
}

} // namespace
