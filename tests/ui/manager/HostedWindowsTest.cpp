/*
 * Tests the manager as a host runs it, with its windows made by factories that the test supplies.
 * SlowProgress stands between the run and the platform's progress window: it forwards to that
 * window and slows the run down, so that a timer in the test can act in the middle of it.
 */
#include "ui/manager/ManagerFixture.h"

#include <thread>

namespace
{

// The platform's progress window, over a run in which every net takes long enough to be shown.
class SlowProgress final : public iDRCProgressWindowFactory, public iDRCProgressWindow, public iDRCProgress
{
    iDRCProgressWindow* CreateProgressWindow() override
    {
        // Callers get this object in place of the real window, which is why Release gives back
        // real and not its argument.
        real = GetProgressWindowFactory()->CreateProgressWindow();
        return this;
    }

    void SetMessage(const std::string& text) override
    {
        if (text.starts_with("Check net"))
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        real->GetProgress().SetMessage(text);
    }

    void Release(iDRCProgressWindow*) override { GetProgressWindowFactory()->Release(real); }
    bool Create() override { return real->Create(); }
    void SetOptions(bool stayOnTop, bool showAtOnce) override { real->SetOptions(stayOnTop, showAtOnce); }
    void SetCaption(const std::string& caption) override { real->SetCaption(caption); }
    iDRCProgress& GetProgress() override { return *this; }
    void Destroy() override { real->Destroy(); }
    void SetTitle(const std::string& text) override { real->GetProgress().SetTitle(text); }
    void SetPercent(int percent) override { real->GetProgress().SetPercent(percent); }
    int Relay(int, int, int) override { return 0; }
    bool IsCancelled() override { return real->GetProgress().IsCancelled(); }

    iDRCProgressWindow* real = nullptr;
};

// The manager makes its windows itself, as it does in a host.
class HostedWindows : public ManagerFixture
{
protected:
    HostedWindows() { module.manager.Close(); }

    CDialog* Open(const std::string& preferences)
    {
        // The block only points into the string, which lives until Open returns.
        const DRCInitBlock block{preferences.c_str(), preferences.c_str()};
        manager.Init(&module.host, &block);
        manager.SetView(&module.view);
        EXPECT_TRUE(manager.Open(false));
        return CDialog::FindWindow("DRC Manager");
    }

    // Declared before the manager, so it is destroyed after it.
    SlowProgress progress;
    CDRCManager manager{[](CDRCManager& owner) { return std::make_unique<CDRCManagerDlg>(owner); },
                        [this] { return &progress; }};
};

TEST_F(HostedWindows, OpeningWarnsOfAMissingSchemeAndReplacesAnEarlierWindow)
{
    const TemporaryFolder empty;
    // An empty folder leads to the warning, but the window must open all the same.
    const auto warning = user::AnswerMessageBox("Warning", "DRC preferences file not found!");
    ASSERT_NE(Open(empty.Path()), nullptr);

    CDialog* second = Open(module.preferences.Path());
    ASSERT_NE(second, nullptr);
    // With the second window closed none is found, so the first one is gone too.
    user::Click(*second, IDCANCEL);
    EXPECT_EQ(CDialog::FindWindow("DRC Manager"), nullptr);
}

TEST_F(HostedWindows, OnlyTheProgressWindowsCancelAnswersInTheMiddleOfARun)
{
    CDialog* shown = Open(module.preferences.Path());
    ASSERT_NE(shown, nullptr);
    const ODB_DRCRule first = AddRule("First", {"CLK"});
    const ODB_DRCRule second = AddRule("Second", {"CLK", "D0", "D1"});

    // The click on Run returns only when the run is over, so the timer acts from inside it. It
    // waits until First is done; Second then has three nets of at least 60 ms each, which leaves
    // time to cancel.
    QTimer watcher;
    watcher.callOnTimeout([&] {
        if (!first.IsDone())
            return;
        watcher.stop();
        // During a run this click must do nothing, and the window is still visible at the end.
        user::Click(*shown, IDCANCEL);
        CDialog& progressWindow = *CDialog::FindWindow("Run DRC engine");
        user::SaveScreenshot(progressWindow, "progress");
        user::Click(progressWindow, IDCANCEL);
    });
    watcher.start(0);
    user::Click(*shown, IDC_RUN);
    watcher.stop();

    EXPECT_EQ(first.GetErrorCount(), 1);
    EXPECT_FALSE(second.IsDone());
    EXPECT_EQ(CDialog::FindWindow("Run DRC engine"), nullptr);
    EXPECT_TRUE(shown->IsWindowVisible());
}

} // namespace
