/*
 * Drives a sample dialog as a user would, by mouse and keyboard, and checks what reaches its
 * members. The dialog binds its controls to members in its constructor; opening it shows their
 * values, and closing it with OK writes the edited ones back. The fixture runs it modally or
 * modelessly under an interactive application, and the last test uses a batch application, where
 * nobody can answer.
 */
#include "window/dialogs/Dialog.h"

#include "user/User.h"
#include "window/Application.h"
#include "window/NativeWindow.h"
#include "window/controls/Controls.h"

#include <QApplication>
#include <gmock/gmock.h>

namespace
{

enum eControl
{
    IDC_NAME = 10,
    IDC_FLAG,
    // The two modes must have consecutive numbers: DDX_Radio is given only the first and yields 0
    // or 1.
    IDC_FIRST_MODE,
    IDC_SECOND_MODE,
    IDC_LIST,
    IDC_ASK,
    IDC_LONG_LABEL,
    IDC_CUSTOM
};

// Exists to be created by name. The name it is registered under must equal the text of the custom
// control in the template.
class CSwatch : public CWnd
{
};

DialogTemplate SampleTemplate()
{
    const CImage dot({3, 3}, [](double, double) { return RGB(255, 0, 0); });
    // The check box comes right after the edit control, and the first test relies on Tab going
    // from one to the other.
    return {"Sample",
            {200, 110},
            {{IDC_STATIC, CONTROL_GROUP_BOX, "Values", {4, 4, 192, 80}},
             {IDC_NAME, CONTROL_EDIT, "", {10, 16, 100, 12}},
             {IDC_FLAG, CONTROL_CHECK_BOX, "Flag", {120, 17, 40, 10}},
             {IDC_FIRST_MODE, CONTROL_RADIO_BUTTON, "First", {10, 34, 40, 10}},
             {IDC_SECOND_MODE, CONTROL_RADIO_BUTTON, "Second", {60, 34, 40, 10}},
             {IDC_LIST, CONTROL_SORTED_COMBO_BOX, "", {10, 50, 100, 60}},
             {IDC_LONG_LABEL, CONTROL_LABEL, "WWWW MMMM WWWW", {10, 68, 50, 9}},
             {IDC_STATIC, CONTROL_PICTURE, "", {120, 50, 10, 10}, dot},
             {IDC_CUSTOM, CONTROL_CUSTOM, "CSwatch", {140, 50, 10, 10}},
             {IDC_ASK, CONTROL_BUTTON, "Ask", {4, 90, 50, 14}},
             {IDOK, CONTROL_DEFAULT_BUTTON, "OK", {90, 90, 50, 14}},
             {IDCANCEL, CONTROL_DEFAULT_BUTTON, "Cancel", {146, 90, 50, 14}}}};
}

struct CSampleDlg : CDialog
{
    CSampleDlg() : CDialog(SampleTemplate())
    {
        RegisterWindowClass<CSwatch>("CSwatch");
        DDX_Text(IDC_NAME, name);
        DDX_Check(IDC_FLAG, flag);
        DDX_Radio(IDC_FIRST_MODE, mode);
        DDX_Control(IDC_LIST, list);
        list.OnSelChange([this] { chosen.push_back(list.GetLBText(list.GetCurSel())); });
        // MessageBox returns only when it is answered, so a click on this button lasts that long.
        OnClicked(IDC_ASK, [this] { answer = MessageBox(this, "<b>Sure?</b>", "Question", MB_YESNO); });
    }

    std::string name = "old";
    bool flag = false;
    int mode = 0;
    int answer = 0;
    CComboBox list;
    std::vector<std::string> chosen;
};

class Dialog : public testing::Test
{
protected:
    int Run(std::function<void(CDialog&)> action)
    {
        // Kept in a variable so that it lives while the dialog is open. The action must close the
        // dialog, or DoModal does not return.
        const auto opened = user::WhenDialogOpens(std::move(action));
        return dialog.DoModal();
    }

    void OpenModeless()
    {
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow();
    }

    // Declared before the dialog, so it is there first and is destroyed last.
    CApplication application{APP_INTERACTIVE};
    CSampleDlg dialog;
};

TEST_F(Dialog, EnterTakesTheValuesAndEscapeLeavesThem)
{
    const auto editAndPress = [](Qt::Key key) {
        return [key](CDialog& shown) {
            // Also shows on the second run that the edits dropped by Escape do not come back.
            EXPECT_EQ(shown.GetDlgItem(IDC_NAME)->GetWindowText(), "old");
            EXPECT_NE(shown.GetDlgItem<CSwatch>(IDC_CUSTOM), nullptr);
            user::Click(shown, IDC_SECOND_MODE);
            user::Enter(shown, IDC_NAME, "New name");
            // Moves from the name to the check box, which Space then ticks.
            user::Press(shown, Qt::Key_Tab);
            user::Press(shown, Qt::Key_Space);
            user::SaveScreenshot(shown, "sample");
            user::Press(shown, key);
        };
    };

    EXPECT_EQ(Run(editAndPress(Qt::Key_Escape)), IDCANCEL);
    EXPECT_EQ(std::tie(dialog.name, dialog.flag, dialog.mode), std::tuple("old", false, 0));

    EXPECT_EQ(Run(editAndPress(Qt::Key_Return)), IDOK);
    EXPECT_EQ(std::tie(dialog.name, dialog.flag, dialog.mode), std::tuple("New name", true, 1));
    EXPECT_FALSE(dialog.IsWindow());
}

TEST_F(Dialog, AMessageBoxOverAModalDialogGivesTheUsersAnswer)
{
    Run([&](CDialog& shown) {
        for (const int answer : {IDYES, IDNO})
        {
            // Must be set up before the click, which blocks until the box has its answer.
            const auto box = user::AnswerMessageBox("Question", "<b>Sure?</b>", answer);
            user::Click(shown, IDC_ASK);
            EXPECT_EQ(dialog.answer, answer);
        }
        user::Click(shown, IDCANCEL);
    });
}

TEST_F(Dialog, ASortedListKeepsItsSelectionAndReportsOnlyTheUsersChoices)
{
    OpenModeless();
    EXPECT_EQ(dialog.list.AddString("Tight"), 0);
    EXPECT_EQ(dialog.list.GetCurSel(), CB_ERR);
    dialog.list.SetCurSel(0);
    // Goes in front of "Tight", so case is ignored; by character codes the capital would come
    // first. The selection stays on "Tight" and its index therefore moves from 0 to 1.
    EXPECT_EQ(dialog.list.AddString("loose"), 0);
    EXPECT_EQ(dialog.list.GetCurSel(), 1);

    user::Choose(dialog, IDC_LIST, "loose");
    dialog.list.ResetContent();
    EXPECT_EQ(dialog.list.GetCurSel(), CB_ERR);
    // Neither SetCurSel nor ResetContent is reported, only the user's choice.
    EXPECT_THAT(dialog.chosen, testing::ElementsAre("loose"));
}

TEST_F(Dialog, CaptionsFitWhateverTheFont)
{
    for (const int points : {7, 16})
    {
        // Set before the dialog is created. The window is destroyed at the end of each round so
        // that the next one is laid out with the new font.
        QApplication::setFont(QFont(QApplication::font().family(), points));
        OpenModeless();
        const QWidget& label = *WidgetOf(*dialog.GetDlgItem(IDC_LONG_LABEL));
        EXPECT_GE(label.width(), label.sizeHint().width()) << points;
        EXPECT_GE(label.height(), label.sizeHint().height()) << points;
        dialog.DestroyWindow();
    }
}

TEST(BatchApplication, PressesButtonsAndNeverWaits)
{
    // Made outside the fixture, because creating a window must first fail without an application.
    // This dialog also outlives its application, which takes the window with it.
    CSampleDlg dialog;
    EXPECT_FALSE(dialog.Create());
    {
        const CApplication application(APP_BATCH);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_TRUE(dialog.Create());
        // A created dialog is found by its title only once it is shown.
        EXPECT_EQ(CDialog::FindWindow("Sample"), nullptr);

        testing::internal::CaptureStderr();
        dialog.ShowWindow();
        EXPECT_EQ(CDialog::FindWindow("Sample"), &dialog);
        EXPECT_TRUE(dialog.PressButton(IDC_ASK));
        // In batch mode the box is written to stderr as title and text and answered with No at
        // once.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Question: <b>Sure?</b>\n");
        EXPECT_EQ(dialog.answer, IDNO);

        dialog.GetDlgItem(IDC_ASK)->EnableWindow(false);
        EXPECT_FALSE(dialog.PressButton(IDC_ASK));
    }
    EXPECT_FALSE(dialog.IsWindow());
}

} // namespace
