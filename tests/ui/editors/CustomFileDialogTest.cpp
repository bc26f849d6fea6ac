/*
 * Tests the dialog of a custom file rule: its path field, the file dialog behind Browse and the
 * text editor behind Edit. ConfiguredEditor points the user's configuration at a temporary folder
 * whose registry names a fake editor, and the fixture then makes its module and rule on top of
 * that. The tests act through the dialog and check the rule, the path field or the arguments that
 * the fake editor received.
 */
#include "support/FakeEditor.h"
#include "system/Files.h"
#include "system/Profile.h"
#include "ui/editors/CustomFileDlg.h"
#include "ui/editors/EditorFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace
{

using enum CDRCRuleProp_ODCustom::eControl;

// A manager reads the registry when it is made, so this comes before the fixture.
class ConfiguredEditor
{
protected:
    ConfiguredEditor()
    {
        // Comes first, because the folder used below is looked up through this variable. The
        // folder must then exist before the registry file can be written into it.
        setenv("XDG_CONFIG_HOME", configuration.Path().c_str(), 1);
        std::filesystem::create_directory(GetUserConfigFolder());
        EXPECT_TRUE(WritePrivateProfileString(R"(Software\Tarnwell\DRCManager)", "GPEditor", editor.Path(),
                                              GetUserConfigFolder() / "registry.ini"));
    }

    // Bases are destroyed in reverse order, so EditorFixture is gone by now and has had the
    // variable for its whole life.
    ~ConfiguredEditor() { unsetenv("XDG_CONFIG_HOME"); }

    TemporaryFolder configuration;
    // The blank in the name checks that the editor's path is not split when it is started.
    FakeEditor editor{"my editor"};
};

class CustomFileDialog : protected ConfiguredEditor, public EditorFixture
{
protected:
    // The body runs after `rule` below has been made, so each test starts with this path stored.
    CustomFileDialog() { rule.SetFileName("old.drc"); }

    const CDRCRuleCustomFile rule{module.AddRule(DRCRULE_CUSTOM_FILE)};
};

// An empty name cancels.
user::Expected ChooseFile(const QString& name)
{
    const auto isFileDialog = [](QWidget& widget) { return qobject_cast<QFileDialog*>(&widget) != nullptr; };
    return {"the file dialog", isFileDialog, [name](QWidget& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "Specify OD DRC file");
                auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
                user::Click(*field, field->rect().center());
                // The name has to replace whatever the field already holds, not add to it.
                field->selectAll();
                QTest::keyClicks(field, name);
                QTest::keyClick(field, name.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
            }};
}

TEST_F(CustomFileDialog, OnlyOkStoresThePath)
{
    // Used for both rounds. That the second one still starts with "old.drc" shows that Cancel
    // stored nothing, and a path need not exist to be stored.
    const auto type = [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItem(IDC_FILE_PATH)->GetWindowText(), "old.drc");
        user::Enter(dialog, IDC_FILE_PATH, "no such file.drc");
        user::SaveScreenshot(dialog, "custom-file");
    };
    Edit(rule.GetRule(), IDCANCEL, type);
    EXPECT_EQ(rule.GetFileName(), "old.drc");
    Edit(rule.GetRule(), IDOK, type);
    EXPECT_EQ(rule.GetFileName(), "no such file.drc");
}

TEST_F(CustomFileDialog, BrowseStartsAtTheTypedPathAndReplacesItUnlessCancelled)
{
    const TemporaryFolder folder;
    const std::string first = folder.Write("first.drc", "");
    // The names are relative and are found because browsing starts in the folder of the current
    // path. Cancelling keeps first.drc, a new name gets the extension ".OD", and an existing file
    // without one is taken as it is.
    const std::pair<const char*, std::string> choices[] = {
        {"", first}, {"new", folder.Path("new.OD")}, {"plain", folder.Write("plain", "")}};

    Edit(rule.GetRule(), IDCANCEL, [&](CDialog& dialog) {
        user::Enter(dialog, IDC_FILE_PATH, first);
        for (const auto& [name, path] : choices)
        {
            const auto chosen = ChooseFile(name);
            user::Click(dialog, IDC_BROWSE);
            EXPECT_EQ(dialog.GetDlgItem(IDC_FILE_PATH)->GetWindowText(), path);
        }
    });
}

TEST_F(CustomFileDialog, EditPassesTheTypedPathAsOneArgumentThatIsNoOption)
{
    Edit(rule.GetRule(), IDCANCEL, [](CDialog& dialog) {
        // The path starts like an option and contains quotes and a blank. The "./" expected in
        // front makes it a file name, and the rest has to arrive unchanged.
        user::Enter(dialog, IDC_FILE_PATH, "-c a\" \"b.drc");
        user::Click(dialog, IDC_EDIT_FILE);
    });
    EXPECT_EQ(editor.AwaitArguments(), "./-c a\" \"b.drc\n");
}

TEST_F(CustomFileDialog, WithoutAnEditorItOffersThePreferences)
{
    const char* question = "         Text editor is not specified\n\n"
                           "Hit YES to run DRC Manager preference dialog\nand specify the location of text editor";
    // The registry still names the editor, so a file that is gone has to count as not specified.
    std::filesystem::remove(editor.Path());
    Edit(rule.GetRule(), IDCANCEL, [&](CDialog& dialog) {
        const auto declined = user::AnswerMessageBox("DRC Manager", question, IDNO);
        user::Click(dialog, IDC_EDIT_FILE);

        const auto accepted = user::AnswerMessageBox("DRC Manager", question, IDYES);
        // Prepared before the click, because answering Yes opens the preferences within that same
        // click.
        const auto opened = user::WhenDialogOpens([](CDialog& preferences) {
            EXPECT_EQ(preferences.GetWindowText(), "DRC Manager Preferences");
            user::Click(preferences, IDCANCEL);
        });
        user::Click(dialog, IDC_EDIT_FILE);
    });
}

} // namespace
