/*
 * Works the preference dialog as a user would and compares the grid with the scheme files in the
 * module's preference folder. Edit opens the dialog and sets `dialog` and `grid`, which the other
 * helpers rely on, so they belong inside its actions; Stored and ExpectStored need only the files
 * and also serve after it has closed. Values are shown in units such as millimetres and stored in
 * base units, so many tests check a number in both forms.
 */
#include "ui/preferences/PreferenceDlg.h"

#include "support/BoardBuilder.h"
#include "support/OpenModule.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "ui/preferences/PreferenceTable.h"
#include "ui/preferences/SetNameDlg.h"
#include "user/Grid.h"
#include "user/User.h"
#include "window/Application.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <span>

using testing::ElementsAre;
using testing::StartsWith;

namespace
{

using enum CPreferenceDlg::eControl;
using enum CGXPreferencesGrid::eColumn;

constexpr const char* kVoidSize = "Maximal void size";
// The whole of Default.pre as long as nothing has been saved to it.
constexpr const char* kActive = "[Manager]\nActiveScheme=1\n";

class PreferenceDlg : public testing::Test
{
protected:
    // Opens the dialog from the DRC Manager window, lets the user act, and presses the button.
    void Edit(int button, const std::function<void()>& actions)
    {
        // An action may close the dialog itself, as OK does once a first scheme has been named.
        // The button is therefore pressed only while the window is still visible.
        const auto opens = user::WhenDialogOpens([&](CDialog& opened) {
            dialog = &opened;
            grid = opened.GetDlgItem<CGXPreferencesGrid>(IDC_PREFERENCES_GRID);
            actions();
            if (opened.IsWindowVisible())
                user::Click(opened, button);
        });
        user::Click(static_cast<CDialog&>(*module.manager.GetWindow()->GetWnd()), IDC_PREFERENCES);
    }

    // Types each name in turn, for as long as the question comes back.
    void PressAndName(int button, const std::vector<std::string>& names)
    {
        // The click below does not return until the name question has closed, so a timer has to
        // answer it from within the running event loop.
        QTimer typist;
        std::size_t typed = 0;
        typist.callOnTimeout([&] {
            CDialog* question = CDialog::FindWindow("Type new name");
            if (!question)
                return;
            user::SaveScreenshot(*question, "scheme-name");
            // Once the names have run out, Escape ends the question; an empty list thus cancels
            // the first one.
            const bool givesUp = typed == names.size();
            if (!givesUp)
                question->GetDlgItem(CSetNameDlg::IDC_NAME)->SetWindowText(names[typed++]);
            user::Press(*question, givesUp ? Qt::Key_Escape : Qt::Key_Return);
        });
        // Started before the click, because afterwards there would be no question left to answer.
        typist.start(0);
        user::Click(*dialog, button);
        // Fails when a name is accepted before its turn, since the names after it are then never
        // typed.
        EXPECT_EQ(typed, names.size());
    }

    void ExpectWriteError(const std::function<void()>& action)
    {
        const auto says = user::AnswerMessageBox("Error", "Cannot save preference scheme (file write error)!");
        action();
    }

    // A folder in a file's place can be neither written nor deleted, even by the superuser.
    void Block(const std::string& scheme) const
    {
        // The file has to go before a folder can take its name. The inner folder keeps the outer
        // one from being empty, as an empty folder could still be removed.
        std::filesystem::remove(PathOf(scheme));
        std::filesystem::create_directories(PathOf(scheme) + "/inside");
    }

    // Several groups may share a label: "Knee Frequency" leads to the row of Cross Area here. The
    // rows of other groups are read by group and label instead.
    ROWCOL Row(const std::string& label) const { return user::RowWith(*grid, COLUMN_LABEL, label); }
    std::string Shown(const std::string& label) const { return grid->GetValue(Row(label), COLUMN_VALUE); }
    void Enter(const std::string& label, const char* text) { user::EnterInCell(*grid, Row(label), COLUMN_VALUE, text); }
    std::string ShownScheme() const { return List().GetLBText(List().GetCurSel()); }
    const CComboBox& List() const { return *dialog->GetDlgItem<CComboBox>(IDC_SCHEME_LIST); }
    std::string PathOf(const std::string& scheme) const { return module.preferences.Path(scheme + ".pre"); }

    std::string Stored(const std::string& scheme, const char* section, const char* key) const
    {
        // A key that is not in the file reads as "absent", which tells it from one with an empty
        // value.
        return GetPrivateProfileString(section, key, PathOf(scheme)).value_or("absent");
    }

    void ExpectStored(std::span<const std::array<const char*, 3>> expected) const
    {
        for (const auto& [section, key, value] : expected)
            EXPECT_EQ(Stored("Default", section, key), value) << section << " " << key;
    }

    CApplication application{APP_INTERACTIVE};
    OpenModule module{
        BoardBuilder::TwoLayers(), {}, [](CDRCManager& manager) { return std::make_unique<CDRCManagerDlg>(manager); }};
    CDialog* dialog = nullptr;
    CGXPreferencesGrid* grid = nullptr;
};

} // namespace

TEST_F(PreferenceDlg, ApplyWritesTheValuesInTheirStoredUnits)
{
    // Not touched in the dialog, so the same text has to be in the file afterwards.
    module.SetPreference("TraceModeler", "MinAreaLength", "0.000254");
    Edit(IDOK, [&] {
        user::SaveScreenshot(*dialog, "preferences");
        EXPECT_EQ(Shown("Knee Frequency"), "1.00");
        // The entry is rounded to the two decimals shown, and that is what gets stored: 2.346
        // becomes 2.35 mm, or 2.350000e-03 m. It also turns the row's auto key to 0.
        Enter(kVoidSize, "2.346");
        EXPECT_EQ(Shown(kVoidSize), "2.35");
        Enter("Maximal gap size", "50.00");
        // Text that is no number counts as 0, which this row accepts.
        Enter("Max. Homog. Difference", "abc");
        // Sets the auto key of Cross Area alone; the one of Proper Reference stays 0.
        user::ClickCellButton(*grid, Row("Knee Frequency"), COLUMN_AUTO);
        // The stored angle is a whole number, and the fraction is cut off rather than rounded: 7.9
        // becomes 7.
        user::TypeInCell(*grid, Row("Trace Angle Limit"), COLUMN_VALUE, "7.9");
    });

    // Edited lengths are stored with an exponent. AccuracyAuto has to be absent, as the TWFS group
    // has no auto keys.
    const std::array<const char*, 3> expected[] = {{"Cross Area", "VoidSize", "2.350000e-03"},
                                                   {"Cross Area", "VoidSizeAuto", "0"},
                                                   {"Cross Area", "GapWidthAuto", "1"},
                                                   {"Cross Area", "KneeFrequencyAuto", "1"},
                                                   {"Proper Reference", "KneeFrequencyAuto", "0"},
                                                   {"Diff Net Proper Reference", "RefCurrent", "0.1"},
                                                   {"TWFS", "MaxHomogDiff", "0.000000e+00"},
                                                   {"TWFS", "AccuracyAuto", "absent"},
                                                   {"TraceModeler", "TraceAngleLimit", "7"},
                                                   {"TraceModeler", "MinAreaLength", "0.000254"}};
    ExpectStored(expected);
}

// A row holds no value that the module would pass over, and one that the user leaves alone is written back as it was,
// not as its two decimals.
TEST_F(PreferenceDlg, ARowRefusesWhatNoRuleCanHoldAndKeepsWhatIsNotEdited)
{
    // Values that two decimals cannot hold. The frequencies are shown divided by 1e9, so 4e6
    // appears as 0.00 and 1e300 as 1.00e+291; writing back what is shown would lose them.
    const std::array<const char*, 3> untouched[] = {{"Proper Reference", "KneeFrequency", "4e6"},
                                                    {"Cross Area", "AntiPadSize", "4e-6"},
                                                    {"TWFS", "Accuracy", "1e9"},
                                                    {"Diff Net Proper Reference", "KneeFrequency", "1e300"}};
    for (const auto& [section, key, value] : untouched)
        module.SetPreference(section, key, value);
    // Neither value is finite, so both rows fall back to their defaults of 1.00 and 50.00.
    module.SetPreference("Cross Area", "KneeFrequency", "nan");
    module.SetPreference("Cross Area", "VoidSize", "-inf");
    Edit(IDOK, [&] {
        EXPECT_EQ(grid->GetValue("Proper Reference defaults", "Knee Frequency").text, "0.00");
        EXPECT_EQ(grid->GetValue("Diff Net Proper Reference defaults", "Knee Frequency").text, "1.00e+291");
        EXPECT_EQ(Shown("Knee Frequency"), "1.00");
        EXPECT_EQ(Shown(kVoidSize), "50.00");
        // A refused entry leaves the old value and the auto key as they were. Here "abc" counts as
        // 0, which this row does not take.
        for (const char* refused : {"nan", "-inf", "0", "-2", "abc"})
            Enter("Min Reference Length", refused);
        // The row is a percentage, so 150 is out of range and 20.00 stays, stored as 0.2.
        Enter("Min Ref Current Amount", "150");
        Enter("Max. Homog. Difference", "inf");
        user::SaveScreenshot(*dialog, "preferences-refused");
        EXPECT_EQ(Shown("Min Reference Length"), "3.00");
        EXPECT_EQ(Shown("Min Ref Current Amount"), "20.00");
        // The one entry that is accepted. Without it OK would have nothing to save, and the
        // defaults expected below would not be in the file.
        Enter("Coupling Distance", "1.5");
    });

    ExpectStored(untouched);
    // The defaults keep their own notation, such as "1.0e+9" and "0.05", while the edited distance
    // has the exponent form.
    const std::array<const char*, 3> expected[] = {
        {"Cross Area", "KneeFrequency", "1.0e+9"},       {"Cross Area", "VoidSize", "0.05"},
        {"Proper Reference", "RefLength", "0.003"},      {"Proper Reference", "RefLengthAuto", "1"},
        {"Proper Reference", "RefCurrent", "0.2"},       {"TWFS", "MaxHomogDiff", "0.1"},
        {"TraceModeler", "CouplingDist", "1.500000e-03"}};
    ExpectStored(expected);
}

TEST_F(PreferenceDlg, EveryKeyIsOneThatTheModuleKnows)
{
    for (const PreferenceGroup& group : GetPreferenceGroups())
    {
        for (const Preference& preference : group.preferences)
        {
            EXPECT_TRUE(module.manager.GetDouble(group.section, preference.key)) << preference.key;
            // Works in both directions: a group with auto keys must have one for each preference,
            // and a group without them must not have a key that the module knows.
            EXPECT_EQ(module.manager.GetInt(group.section, preference.GetAutoKey()).has_value(), group.hasAutoKeys);
        }
    }
}

TEST_F(PreferenceDlg, NeitherCancelNorAnApplyWithoutEditsWrites)
{
    // The second opening shows 50.00 again, so the cancelled 3 has left no trace in the module
    // either.
    Edit(IDCANCEL, [&] { Enter(kVoidSize, "3"); });
    Edit(IDOK, [&] { EXPECT_EQ(Shown(kVoidSize), "50.00"); });
    EXPECT_EQ(module.preferences.Read("Default.pre"), kActive);
}

TEST_F(PreferenceDlg, SaveAsAsksUntilTheNameIsANewFileInTheFolder)
{
    Edit(IDCANCEL, [&] {
        // Default is the only scheme at this point, and it can't be deleted until there is another
        // one.
        EXPECT_FALSE(dialog->GetDlgItem(IDC_DELETE_SCHEME)->IsWindowEnabled());
        Enter(kVoidSize, "3");
        // Written while the dialog is open, so its list does not have this name. It must be
        // refused because the file exists.
        module.preferences.Write("Unlisted.pre", "[Other]\n");
        // The first seven are refused in turn: empty, listed, on disk, three with a separator or
        // control character, and the parent folder. Only the eighth closes the question.
        PressAndName(IDC_SAVE_AS, {"", "Default", "Unlisted", "../Out", "a\\b", "a\tb", "..", "A new one"});
        EXPECT_EQ(ShownScheme(), "A new one");
        EXPECT_TRUE(dialog->GetDlgItem(IDC_DELETE_SCHEME)->IsWindowEnabled());
        // Cancels the question at once, which must leave the new scheme as it is.
        PressAndName(IDC_SAVE_AS, {});
    });
    EXPECT_THAT(module.manager.GetSchemeNames(), ElementsAre("A new one", "Default", "Unlisted"));
    // Saving took effect at once, although the dialog was left with Cancel: 3 mm is read back as
    // 0.003 from the new active scheme, and Default has lost its active flag.
    EXPECT_EQ(module.manager.GetDouble("Cross Area", "VoidSize"), 0.003);
    EXPECT_THAT(module.preferences.Read("A new one.pre"), StartsWith(kActive));
    EXPECT_EQ(module.preferences.Read("Default.pre"), "[Manager]\nActiveScheme=0\n");
    EXPECT_EQ(module.preferences.Read("Unlisted.pre"), "[Other]\n");
}

TEST_F(PreferenceDlg, ApplyWithoutASchemeMakesOne)
{
    // With neither a file nor an active name, OK has no place to write to and asks for a name
    // first.
    std::filesystem::remove(PathOf("Default"));
    module.manager.SetActiveScheme("");
    Edit(IDCANCEL, [&] {
        PressAndName(IDOK, {"First"});
        EXPECT_FALSE(dialog->IsWindowVisible());
    });
    EXPECT_EQ(module.manager.GetActiveSchemeName(), "First");
    // A new scheme gets the full set of values, including those that nobody edited.
    EXPECT_EQ(Stored("First", "TraceModeler", "MaxNumCoupledTraces"), "25");
}

// The folder lists capitals first, the dialog does not.
TEST_F(PreferenceDlg, AnEntryMeansTheSchemeThatItNames)
{
    // The folder has the order Default, Zulu, alpha and the dialog alpha, Default, Zulu. A
    // position in one list used in the other would give the wrong scheme, and the different void
    // sizes would show it.
    module.preferences.Write("alpha.pre", "[Cross Area]\nVoidSize=0.001\n");
    module.preferences.Write("Zulu.pre", "[Cross Area]\nVoidSize=0.002\n");
    Edit(IDCANCEL, [&] {
        // This edit is not saved, so choosing another scheme replaces it with that scheme's 2.00.
        Enter(kVoidSize, "9");
        user::Choose(*dialog, IDC_SCHEME_LIST, "Zulu");
        EXPECT_EQ(Shown(kVoidSize), "2.00");
        // The two flags joined: "1" for Zulu and "0" for Default, so exactly one of them is
        // active.
        EXPECT_EQ(Stored("Zulu", "Manager", "ActiveScheme") + Stored("Default", "Manager", "ActiveScheme"), "10");
        // The dialog then moves to alpha, the first entry in its own order; the folder's order
        // would give Default.
        user::Click(*dialog, IDC_DELETE_SCHEME);
        EXPECT_EQ(ShownScheme(), "alpha");
        EXPECT_EQ(Shown(kVoidSize), "1.00");
    });
    EXPECT_THAT(module.manager.GetSchemeNames(), ElementsAre("Default", "alpha"));
    EXPECT_EQ(Stored("alpha", "Manager", "ActiveScheme"), "1");
}

TEST_F(PreferenceDlg, AFailedWriteIsReportedAndLosesNoEdit)
{
    module.preferences.Write("Other.pre", "");
    Edit(IDCANCEL, [&] {
        // The edit comes before the failures, so that each of them has something to lose.
        Enter(kVoidSize, "3");
        Block("Default");
        ExpectWriteError([&] { user::Click(*dialog, IDOK); });
        ExpectWriteError([&] { user::Click(*dialog, IDC_DELETE_SCHEME); });
        EXPECT_EQ(ShownScheme(), "Default");
        Block("Other");
        // Choosing a scheme also writes the active flags, so it can fail like a save and must then
        // leave Default active.
        ExpectWriteError([&] { user::Choose(*dialog, IDC_SCHEME_LIST, "Other"); });
        // The characters are allowed, but 300 of them exceed the 255 bytes that common file
        // systems grant a file name, so the error comes from the write.
        ExpectWriteError([&] { PressAndName(IDC_SAVE_AS, {std::string(300, 'n')}); });

        EXPECT_TRUE(dialog->IsWindowVisible());
        EXPECT_EQ(Shown(kVoidSize), "3.00");
        EXPECT_EQ(module.manager.GetActiveSchemeName(), "Default");
    });
}

TEST_F(PreferenceDlg, EmptyRowsMakeUpTenWhenGroupsAreCollapsed)
{
    Edit(IDCANCEL, [&] {
        const auto shownLabels = [&] { return user::ShownTexts(*grid, COLUMN_LABEL); };
        std::size_t expanded = 0;
        // One row for the group's heading and one for each of its preferences. The sum must match
        // exactly, so the expanded grid has no empty rows.
        for (const PreferenceGroup& group : GetPreferenceGroups())
            expanded += 1 + group.preferences.size();
        EXPECT_EQ(shownLabels().size(), expanded);
        for (const PreferenceGroup& group : GetPreferenceGroups())
            user::ClickCellButton(*grid, Row(group.label), COLUMN_BUTTON);
        EXPECT_EQ(shownLabels().size(), 10U);

        user::ClickCellButton(*grid, Row("Field Solver Settings"), COLUMN_BUTTON);
        const std::vector<std::string> labels = shownLabels();
        // The first five rows are headings, the last being the group just opened. Its two
        // preferences, the sixth heading and two empty rows again make ten.
        EXPECT_THAT(std::vector(labels.begin() + 5, labels.end()),
                    ElementsAre("Accuracy Level", "Max. Homog. Difference", "Trace Modeler Settings", "", ""));
        // Opening and closing groups is no edit, so it must not cause a save.
        EXPECT_FALSE(grid->IsModified());
    });
}
