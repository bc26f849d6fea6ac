/*
 * Works the dialog that gives a rule its nets and net classes as a user would, and checks the two
 * lists on screen as well as the rule behind them. The fixture's Edit opens the dialog from the
 * manager window, fills in the pointers to the dialog and its lists, runs the test's actions and
 * presses the closing button, so those pointers are for use within the actions only. The last two
 * tests need no window and call RuleNetRows directly.
 */
#include "ui/nets/PopulateDlg.h"

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/OpenModule.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "user/Grid.h"
#include "user/Tree.h"
#include "user/User.h"
#include "window/Application.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace
{

using enum CDRCPopulateDlg::eControl;
using enum CGXClassNetGrid::eColumn;

constexpr const char* kMismatch = "Electrical net mismatch";
constexpr const char* kSplitQuestion =
    "Nets of electrical net \"TX+LINE...\" (or other nets) belong to different lists\n"
    "         Move all CAD-nets to same lists?";

// TX and LINE form one electrical net, of which the fixture's rule holds only TX, so that net is
// split between the lists from the start. D10 is given before D2 because the lists are expected to
// compare numbers by value and show D2 first.
Board NetsBoard()
{
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .NetClass("Bus", {"D10", "D2"})
        .ElectricalNet({"TX", "LINE"})
        .Pair("USB_P", "USB_N");
}

template <class Range>
std::vector<std::string> NamesOf(const Range& handles)
{
    std::vector<std::string> names;
    for (const auto& handle : handles)
        names.emplace_back(handle.GetNamePtr());
    return names;
}

class PopulateDlg : public testing::Test
{
protected:
    // Opens the dialog from the DRC Manager window, lets the user act, and presses the button.
    void Edit(int button, const std::function<void()>& actions)
    {
        auto& window = static_cast<CDialog&>(*module.manager.GetWindow()->GetWnd());
        tree = window.GetDlgItem<CRuleTree>(IDC_RULE_TREE);
        // The fixture adds the rule after it has made the module, so the tree is rebuilt before
        // the click looks for the rule's entry.
        tree->Rebuild(HIERARCHY_GROUP_TEMPLATE);
        user::ClickItem(*tree, rulePath);
        // Must be in place before the click on IDC_POPULATE below, since the actions and the
        // closing button run from within this handler.
        const auto opens = user::WhenDialogOpens([&](CDialog& opened) {
            dialog = &opened;
            available = opened.GetDlgItem<CGXClassNetGrid>(IDC_AVAILABLE_NETS);
            selected = opened.GetDlgItem<CGXClassNetGrid>(IDC_SELECTED_NETS);
            actions();
            user::Click(opened, button);
        });
        user::Click(window, IDC_POPULATE);
    }

    static std::vector<std::string> Shown(const CGXGridWnd* list) { return user::ShownTexts(*list, COLUMN_NAME); }
    static ROWCOL Row(const CGXGridWnd* list, const std::string& name)
    {
        return user::RowWith(*list, COLUMN_NAME, name);
    }

    static void Select(CGXGridWnd* list, const std::string& name, Qt::KeyboardModifiers keys = {})
    {
        user::ClickCell(*list, Row(list, name), COLUMN_NAME, keys);
    }

    static bool LooksMarked(const CGXGridWnd* list, const std::string& name)
    {
        // White text is the mark. The class test below expects it on the rows that go along with a
        // clicked one, not on the clicked row itself.
        return list->GetStyle(Row(list, name), COLUMN_NAME).text.colour == kWhite;
    }

    // The order of these members matters: the module makes its window with the application in
    // place, the rule comes from the module, and the path ends in the rule's name.
    CApplication application{APP_INTERACTIVE};
    OpenModule module{NetsBoard(), {}, [](CDRCManager& manager) { return std::make_unique<CDRCManagerDlg>(manager); }};
    ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA, {"TX"});
    user::TreePath rulePath{"Simple Geometry Checks", "Cross Area", rule.GetNamePtr()};

    CRuleTree* tree = nullptr;
    CDialog* dialog = nullptr;
    CGXClassNetGrid* available = nullptr;
    CGXClassNetGrid* selected = nullptr;
};

} // namespace

TEST_F(PopulateDlg, OkKeepsTheMovesAndClearsTheRulesResults)
{
    // Set beforehand so that the check after the dialog proves that OK resets it.
    rule.SetDone(true);
    Edit(IDOK, [&] {
        EXPECT_EQ(dialog->GetWindowText(), Format("Classes and Nets for rule \"%s\"", rule.GetNamePtr()));
        EXPECT_THAT(Shown(available), ElementsAre("Bus", "D2", "D10", "GND", "LINE", "USB_N", "USB_P"));
        Select(available, "Bus");
        // Control adds to the selection, so a class and a single net move with one press of the
        // button.
        Select(available, "USB_P", Qt::ControlModifier);
        user::Click(*dialog, IDC_TO_SELECTED);
        EXPECT_THAT(Shown(selected), ElementsAre("Bus", "TX", "USB_P"));
        // A double click moves a row to the other list without the buttons, so TX leaves the rule
        // here.
        user::DoubleClickCell(*selected, Row(selected, "TX"), COLUMN_NAME);
        EXPECT_THAT(Shown(available), ElementsAre("D2", "D10", "GND", "LINE", "TX", "USB_N"));
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), ElementsAre("USB_P"));
    EXPECT_THAT(NamesOf(NetClassesOf(rule)), ElementsAre("Bus"));
    EXPECT_THAT(user::LabelsUnder(*tree, rulePath), ElementsAre("[C] Bus", "USB_P"));
    EXPECT_FALSE(rule.IsDone());
    EXPECT_FALSE(SDB::GetDefaultDB()->IsDBUndoEnabled());
}

TEST_F(PopulateDlg, CancelTakesEveryMoveBack)
{
    rule.SetDone(true);
    // With TX disabled, Cancel has to bring back the net's own flag and not just its place in the
    // rule.
    rule.EnableNet(NetNamed("TX"), false);
    Edit(IDCANCEL, [&] {
        Select(selected, "TX");
        user::Click(*dialog, IDC_TO_AVAILABLE);
        // The drag covers Bus, D2, D10 and GND, which are neighbours in the sorted list.
        user::DragOverRows(*available, Row(available, "Bus"), Row(available, "GND"), COLUMN_NAME);
        user::Click(*dialog, IDC_TO_SELECTED);
        // Moves reach the rule while the dialog is still open, so Cancel has real changes to take
        // back.
        EXPECT_THAT(NamesOf(NetsOf(rule)), UnorderedElementsAre("D2", "D10", "GND"));
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), ElementsAre("TX"));
    EXPECT_THAT(NamesOf(NetClassesOf(rule)), IsEmpty());
    EXPECT_FALSE(rule.IsNetEnabled(NetNamed("TX")));
    EXPECT_TRUE(rule.IsDone());
    EXPECT_FALSE(SDB::GetDefaultDB()->IsDBUndoEnabled());
}

TEST_F(PopulateDlg, AMemberTakesItsWholeClassAlong)
{
    Edit(IDOK, [&] {
        user::ClickCellButton(*available, Row(available, "Bus"), COLUMN_BUTTON);
        // The indented name is the member's row under the opened class. The plain "D2" is the
        // net's own row in the same list, and it stays unmarked.
        Select(available, "      D2");
        EXPECT_TRUE(LooksMarked(available, "Bus") && LooksMarked(available, "      D10"));
        EXPECT_FALSE(LooksMarked(available, "      D2") || LooksMarked(available, "D2"));
        user::SaveScreenshot(*dialog, "rule-nets");
        Select(available, "GND");
        EXPECT_FALSE(LooksMarked(available, "Bus"));

        // One member is enough to move the class. The rule then holds Bus as a class, and neither
        // D2 nor D10 as a net of its own.
        Select(available, "      D10");
        user::Click(*dialog, IDC_TO_SELECTED);
        EXPECT_THAT(Shown(selected), ElementsAre("Bus", "      D2", "      D10", "TX"));
        // The class arrives still opened; closing it hides the members' rows but leaves them in
        // the class.
        user::ClickCellButton(*selected, Row(selected, "Bus"), COLUMN_BUTTON);
        EXPECT_THAT(Shown(selected), ElementsAre("Bus", "TX"));
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), ElementsAre("TX"));
    EXPECT_THAT(NamesOf(NetClassesOf(rule)), ElementsAre("Bus"));
}

TEST_F(PopulateDlg, ARowThatNoLongerLooksSelectedStaysWhereItIs)
{
    Edit(IDOK, [&] {
        Select(available, "Bus");
        // Selecting in one list drops the selection in the other. TX therefore moves out, and the
        // next press finds nothing to move in, as Bus is no longer selected.
        Select(selected, "TX");
        user::Click(*dialog, IDC_TO_AVAILABLE);
        EXPECT_THAT(available->GetSelectedRows(), IsEmpty());
        user::Click(*dialog, IDC_TO_SELECTED);
        EXPECT_THAT(Shown(selected), IsEmpty());

        Select(available, "GND");
        // A new sort order drops the selection too, so GND stays where it is and the rule ends up
        // empty.
        user::Choose(*dialog, IDC_NET_SORT, "Net Classes");
        user::Click(*dialog, IDC_TO_SELECTED);
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), IsEmpty());
    EXPECT_THAT(NamesOf(NetClassesOf(rule)), IsEmpty());
}

TEST_F(PopulateDlg, JoiningAnElectricalNetAlsoChangesTheRule)
{
    // Now both electrical nets are split, and a single question covers the two of them.
    rule.IncludeNet(NetNamed("USB_N"));
    Edit(IDOK, [&] {
        const auto asks =
            user::AnswerMessageBox(kMismatch, "Nets of electrical net \"USB_P+USB_N...\" (or other nets) belong to "
                                              "different lists\n         Move all CAD-nets to same lists?");
        user::Click(*dialog, IDC_ASSOCIATED_NETS);
        // The second net follows the first of its electrical net: TX is in the rule and brings
        // LINE in, while USB_P is not, so USB_N goes out.
        EXPECT_THAT(Shown(selected), ElementsAre("LINE", "TX"));
        EXPECT_THAT(NamesOf(NetsOf(rule)), UnorderedElementsAre("LINE", "TX"));

        Select(available, "USB_N");
        // From here on the partner is marked and moves along, so one selected row brings both USB
        // nets into the rule.
        EXPECT_TRUE(LooksMarked(available, "USB_P"));
        user::Click(*dialog, IDC_TO_SELECTED);
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), UnorderedElementsAre("LINE", "TX", "USB_N", "USB_P"));
}

TEST_F(PopulateDlg, DecliningToJoinClearsTheOptionExceptWhenSortedByElectricalNets)
{
    Edit(IDOK, [&] {
        const CButton& option = *dialog->GetDlgItem<CButton>(IDC_ASSOCIATED_NETS);
        {
            // The inner scope ends this answer before the same question is expected again for the
            // sort.
            const auto asks = user::AnswerMessageBox(kMismatch, kSplitQuestion, IDCANCEL);
            user::Click(*dialog, IDC_ASSOCIATED_NETS);
        }
        EXPECT_FALSE(option.GetCheck());

        const auto asks = user::AnswerMessageBox(kMismatch, kSplitQuestion, IDCANCEL);
        user::Choose(*dialog, IDC_NET_SORT, "Electrical Nets");
        // This sort keeps the option set and locked even when the question is declined, and the
        // nets stay split.
        EXPECT_TRUE(option.GetCheck());
        EXPECT_FALSE(option.IsWindowEnabled());
        // The indent shows the second net of an electrical net. LINE has it although TX is in the
        // other list.
        EXPECT_THAT(Shown(available), ElementsAre("Bus", "D2", "D10", "GND", "      LINE", "      USB_N", "USB_P"));
    });
    EXPECT_THAT(NamesOf(NetsOf(rule)), ElementsAre("TX"));
}

TEST(RuleNetRows, ANetWithoutAHeadIsLeftAlone)
{
    Board board = NetsBoard();
    // No CAD-net bears this name, so the electrical net leads to no row. Linking must cope with
    // that, no split may be reported, and joining must leave LINE in the rule.
    board.electricalNets.at(0).name = "no such net";
    const OpenModule module(board);
    const ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA, {"LINE"});
    RuleNetRows rows(rule);
    rows.LinkElectricalNets();
    EXPECT_EQ(rows.FindElectricalNetSplit(true), std::nullopt);
    rows.JoinElectricalNets();
    EXPECT_THAT(NamesOf(NetsOf(rule)), ElementsAre("LINE"));
}

TEST(RuleNetRows, ClassesAndElectricalNetsWhoseNamesSortAlikeKeepTheirOwnNets)
{
    // The names differ only in case and a leading zero, so a comparison that ignores case and
    // reads numbers by value finds "Bus1" equal to "bus01" and "TX1" equal to "tx01".
    const OpenModule module(BoardBuilder::TwoLayers()
                                .NetClass("Bus1", {"TX1", "A"})
                                .NetClass("bus01", {"B"})
                                .ElectricalNet({"TX1", "A"})
                                .ElectricalNet({"tx01", "B"}));
    RuleNetRows rows(module.AddRule(DRCRULE_CROSS_AREA, {}));
    rows.Sort(NETSORT_ALPHABETICAL);
    rows.Sort(NETSORT_ELECTRICAL);

    std::vector<std::string> names;
    // A row without a net stands for a class and takes its name from there.
    for (const int index : rows.GetList(false))
        names.emplace_back(rows[index].net ? rows[index].net.GetNamePtr() : rows[index].netClass.GetNamePtr());
    // Bus1 is followed by A and TX1, bus01 by B, and then come the electrical nets A with TX1 and
    // B with tx01. Taking equal sort order for the same group would mix their members.
    EXPECT_THAT(names, ElementsAre("Bus1", "A", "TX1", "bus01", "B", "A", "TX1", "B", "tx01"));
}
