/*
 * Runs the parameter dialog of four rule types on the 100 MHz net and compares its grid with the
 * rule. The parameterised tests take a Kind, whose rows say what a parameter shows when automatic,
 * what is typed over it and what OK must then store. The other tests follow the knee frequency's
 * effect on the automatic rows, the Auto boxes, rules without parameters and the database's undo
 * switch. A rule has to exist before the first Edit, which fills the window's tree.
 */
#include "ui/editors/EditorFixture.h"
#include "ui/editors/RuleParamDlg.h"

namespace
{

using testing::Each;
using testing::ElementsAre;
using enum CGXParamGrid::eColumn;

// Grid rows count from 1, and the knee frequency is the first row of the cross area rule, which
// the tests with fixed row numbers use.
constexpr ROWCOL kKneeRow = 1;

CGXParamGrid& GridOf(const CDialog& dialog)
{
    return *dialog.GetDlgItem<CGXParamGrid>(CDRCRuleParamDlg::IDC_PARAM_GRID);
}

class ParamDialog : public EditorFixture
{
protected:
    // Over a net of 100 MHz, with every parameter automatic.
    ODB_DRCRule AddAutomaticRule(eDRCRuleType type) const
    {
        const CDRCRule rule(module.AddRule(type, {"N2"}));
        for (const RuleParam& param : rule.GetParamTable())
            rule.SetAuto(param.id, true);
        return rule.GetRule();
    }
};

// One grid row. The texts are in the units of the grid, while stored is what the rule holds: a
// typed "3" for a length becomes 0.003, and "15" for a ratio becomes 0.15.
struct Row
{
    eRuleParam id;
    std::string name;
    std::string automatic;
    std::string typed;
    double stored;
};

struct Kind
{
    std::string name;
    eDRCRuleType type;
    std::vector<Row> rows;
};

class ParamDialogOfKind : public ParamDialog, public testing::WithParamInterface<Kind>
{
protected:
    static void TypeAll(CDialog& dialog)
    {
        // The knee frequency comes first where there is one, so the automatic rows change with it
        // before they are typed over.
        for (const Row& row : GetParam().rows)
            user::TypeInCell(GridOf(dialog), user::RowWith(GridOf(dialog), COLUMN_NAME, row.name), COLUMN_VALUE,
                             row.typed);
    }

    static Texts Column(std::string Row::*field)
    {
        Texts texts;
        for (const Row& row : GetParam().rows)
            texts.push_back(row.*field);
        return texts;
    }
};

TEST_P(ParamDialogOfKind, ShowsTheAutomaticValuesAndCancelKeepsThem)
{
    const ODB_DRCRule rule = AddAutomaticRule(GetParam().type);
    const int flags = rule.GetUserFlags();
    Edit(rule, IDCANCEL, TypeAll);
    EXPECT_EQ(rule.GetUserFlags(), flags);

    Edit(rule, IDCANCEL, [&](CDialog& dialog) {
        CGXParamGrid& grid = GridOf(dialog);
        EXPECT_EQ(dialog.GetWindowText(), "Properties of the rule \"" + std::string(rule.GetNamePtr()) + "\"");
        EXPECT_EQ(user::ShownTexts(grid, COLUMN_NAME), Column(&Row::name));
        EXPECT_EQ(user::ShownTexts(grid, COLUMN_VALUE), Column(&Row::automatic));
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_AUTO), Each(kChecked));
        user::SaveScreenshot(dialog, GetParam().name);

        // Each call returns where the cell is after scrolling to it. If the grid had to move, the
        // later rectangle no longer lines up with the earlier ones: with six rows of 20 pixels,
        // the last bottom must be 120 below the first top.
        const CRect first = grid.ScrollCellInView(1, COLUMN_NAME);
        const CRect units = grid.ScrollCellInView(1, COLUMN_UNITS);
        const CRect last = grid.ScrollCellInView(grid.GetRowCount(), COLUMN_AUTO);
        EXPECT_EQ(last.bottom - first.top, grid.GetRowCount() * first.Height()) << "The rows need scrolling";
        EXPECT_EQ(last.left, units.right) << "The columns need scrolling";
    });
}

// The last value is still being typed when OK is clicked.
TEST_P(ParamDialogOfKind, OkStoresWhatWasTypedAndTheAutoBoxesBringTheirValuesBack)
{
    const CDRCRule rule(AddAutomaticRule(GetParam().type));
    Edit(rule.GetRule(), IDOK, TypeAll);
    for (const Row& row : GetParam().rows)
    {
        EXPECT_DOUBLE_EQ(rule.GetParam(row.id), row.stored) << row.name;
        EXPECT_FALSE(rule.IsAuto(row.id)) << row.name;
    }

    Edit(rule.GetRule(), IDOK, [&](CDialog& dialog) {
        CGXParamGrid& grid = GridOf(dialog);
        EXPECT_EQ(user::ShownTexts(grid, COLUMN_VALUE), Column(&Row::typed));
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_AUTO), Each(kUnchecked));
        // Going upwards makes the knee frequency automatic last, so the rows below it have to
        // follow it from 2 back to 0.1. The cross area's anti-pad size is then 3 / 2 = 1.5 first
        // and 20 in the end.
        for (ROWCOL row = grid.GetRowCount(); row >= 1; --row)
            user::ClickCellButton(grid, row, COLUMN_AUTO);
    });
    // OK has stored the automatic numbers as plain values, so the boxes are clear when the dialog
    // opens again.
    Edit(rule.GetRule(), IDCANCEL, [&](CDialog& dialog) {
        EXPECT_EQ(user::ShownTexts(GridOf(dialog), COLUMN_VALUE), Column(&Row::automatic));
        EXPECT_THAT(user::ShownTexts(GridOf(dialog), COLUMN_AUTO), Each(kUnchecked));
    });
}

// The automatic value is the net's 100 MHz, shown in GHz.
const Row kKnee{PARAM_KNEE_FREQUENCY, "Knee Frequency", "0.1", "2", 2e9};

// The name of a kind ends up in the test's name and the screenshot's, so it must be unique and
// made of letters, digits or underscores. Labels and automatic values depend on the rule type: the
// bypass search distance is 30 in one and 20 in another.
INSTANTIATE_TEST_SUITE_P(
    , ParamDialogOfKind,
    testing::Values(Kind{"CrossArea",
                         DRCRULE_CROSS_AREA,
                         {kKnee,
                          {PARAM_ANTI_PAD_SIZE, "Pin/via max. distance (anti-pad size)", "20", "3", 0.003},
                          {PARAM_REF_LENGTH, "Minimum reference path length", "15", "4", 0.004},
                          {PARAM_VOID_SIZE, "Maximal void size", "50", "5", 0.005},
                          {PARAM_OBSTACLE_SIZE, "Void obstacle size", "50", "-6", -0.006},
                          {PARAM_GAP_WIDTH, "Maximal gap size", "50", "0.7", 0.0007}}},
                    Kind{"CommonMode",
                         DRCRULE_DIFF_COMMON_MODE,
                         {{PARAM_MAX_LENGTH_DIFFERENCE_RATIO, "Maximal difference of uncoupled segments ratio", "10",
                           "15", 0.15},
                          {PARAM_MAX_LENGTH_SUM_RATIO, "Maximal summ of uncoupled segments ratio", "30", "40", 0.4}}},
                    Kind{"ProperReference",
                         DRCRULE_PROPER_REFERENCE,
                         {kKnee,
                          {PARAM_ANTI_PAD_SIZE, "Max Anti-pad Size", "20", "3", 0.003},
                          {PARAM_REF_LENGTH, "Min Reference Length", "15", "4", 0.004},
                          {PARAM_REF_CURRENT, "Min Ref. Current", "15", "5", 0.05},
                          {PARAM_BYPASS_SEARCH_DIST, "Bypass Search Dist.", "30", "6", 0.006}}},
                    Kind{"DiffProperReference",
                         DRCRULE_DIFF_PROPER_REFERENCE,
                         {kKnee,
                          {PARAM_BYPASS_SEARCH_DIST, "Bypass Search Dist.", "20", "12", 0.012},
                          {PARAM_REF_CURRENT, "Min. amount of reference current", "15", "20", 0.2}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ParamDialog, TheKneeFrequencyDrivesOnlyTheRowsThatAreAutomatic)
{
    Edit(AddAutomaticRule(DRCRULE_CROSS_AREA), IDCANCEL, [](CDialog& dialog) {
        CGXParamGrid& grid = GridOf(dialog);
        // Automatic lengths are inversely proportional to the knee frequency, with an upper limit:
        // the anti-pad size is 3 / 7 = 0.429 here, while at 0.1 it would be 30 and stops at 20.
        // Row 4 is typed over first, so it keeps its 7 throughout.
        user::EnterInCell(grid, 4, COLUMN_VALUE, "7");
        user::EnterInCell(grid, kKneeRow, COLUMN_VALUE, "7");
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_VALUE), ElementsAre("7", "0.429", "0.214", "7", "1.286", "2.143"));
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_AUTO), ElementsAre("0", "1", "1", "0", "1", "1"));

        user::ClickCellButton(grid, kKneeRow, COLUMN_AUTO);
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_VALUE), ElementsAre("0.1", "20", "15", "7", "50", "50"));

        // Text that is no number counts as 0, and the automatic rows then show 0 as well.
        user::EnterInCell(grid, kKneeRow, COLUMN_VALUE, "fast");
        EXPECT_THAT(user::ShownTexts(grid, COLUMN_VALUE), ElementsAre("0", "0", "0", "7", "0", "0"));
    });
}

TEST_F(ParamDialog, ClearingAnAutoBoxReturnsToTheValueFromBefore)
{
    Edit(AddAutomaticRule(DRCRULE_CROSS_AREA), IDCANCEL, [](CDialog& dialog) {
        CGXParamGrid& grid = GridOf(dialog);
        user::EnterInCell(grid, kKneeRow, COLUMN_VALUE, "1");
        // Clearing the box brings back 20, the value from before the knee frequency changed, and
        // not the 3 that is automatic at 1.
        user::ClickCellButton(grid, 2, COLUMN_AUTO);
        EXPECT_EQ(grid.GetValue(2, COLUMN_VALUE), "20");

        user::EnterInCell(grid, 2, COLUMN_VALUE, "0.33333333333333333");
        user::ClickCellButton(grid, 2, COLUMN_AUTO);
        EXPECT_EQ(grid.GetValue(2, COLUMN_VALUE), "3");
        user::ClickCellButton(grid, 2, COLUMN_AUTO);
        EXPECT_EQ(grid.GetValue(2, COLUMN_VALUE), "0.3333333333333");

        // Escape gives the value back but not the tick, which the typing has already removed.
        user::TypeInCell(grid, 3, COLUMN_VALUE, "9");
        user::Press(grid, Qt::Key_Escape);
        EXPECT_EQ(grid.GetValue(3, COLUMN_VALUE), "1.5");
        EXPECT_EQ(grid.GetValue(3, COLUMN_AUTO), kUnchecked);
    });
}

TEST_F(ParamDialog, OkOnARuleWithoutParametersWritesNothing)
{
    std::vector<ODB_DRCRule> rules;
    // Both rules are made before the first Edit because the window lists the rules that exist by
    // then. They share a name but differ in their type, and PathTo tells them apart by the
    // template.
    for (const eDRCRuleType type : {DRCRULE_CROSS_AREA, DRCRULE_PROPER_REFERENCE})
    {
        const ODB_DRCRule rule = rules.emplace_back(ODB_DRCRule::Create());
        rule.SetName("Bare");
        rule.SetRuleType(type);
        rule.SetUserFlags(0x7F0);
    }
    for (const ODB_DRCRule& rule : rules)
    {
        Edit(rule, IDOK, [](CDialog& dialog) { EXPECT_EQ(GridOf(dialog).GetRowCount(), 0); });
        EXPECT_EQ(rule.GetUserFlags(), 0x7F0);
    }
}

TEST_F(ParamDialog, UndoIsOnMeanwhileAndAsItWasAfterwards)
{
    const ODB_DRCRule rule = AddAutomaticRule(DRCRULE_PROPER_REFERENCE);
    DBS_Database& database = *SDB::GetDefaultDB();
    for (const bool before : {false, true})
    {
        // Off is tried with Cancel and on with OK, so both starting states and both ways out
        // occur.
        database.EnableDBUndo(before);
        Edit(rule, before ? IDOK : IDCANCEL, [&](CDialog&) { EXPECT_TRUE(database.IsDBUndoEnabled()); });
        EXPECT_EQ(database.IsDBUndoEnabled(), before);
    }
}

} // namespace
