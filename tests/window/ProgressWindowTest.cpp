/*
 * Checks that a progress window blocks clicks on another dialog while it exists, and that the
 * dialog responds again once it is destroyed. In between, a timed click on its cancel button has
 * to show up in the progress object while work is being reported.
 */
#include "host/Progress.h"
#include "system/ScopeExit.h"
#include "user/User.h"
#include "window/Application.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProgressWindow, TakesAllInputUntilItIsDestroyed)
{
    const CApplication application(APP_INTERACTIVE);
    CDialog other({"Other", {60, 20}, {{IDOK, CONTROL_BUTTON, "OK", {5, 3, 50, 14}}}});
    other.Create();
    other.ShowWindow();

    iDRCProgressWindowFactory& factory = *GetProgressWindowFactory();
    iDRCProgressWindow* window = factory.CreateProgressWindow();
    const ScopeExit release([&] { factory.Release(window); });
    ASSERT_TRUE(window->Create());
    window->SetCaption("Working");
    iDRCProgress& progress = window->GetProgress();
    progress.SetTitle("Run rule \"Clocks\"");
    CDialog* shown = CDialog::FindWindow("Working");
    ASSERT_NE(shown, nullptr);

    user::Click(other, IDOK);
    EXPECT_TRUE(other.IsWindowVisible());

    // The click waits in the queue, as a user's would, until a report lets it in.
    constexpr int kThinkingMs = 100;
    QTimer::singleShot(kThinkingMs, [&] {
        user::SaveScreenshot(*shown, "progress");
        user::Click(*shown, IDCANCEL);
    });
    EXPECT_FALSE(progress.IsCancelled());
    // Nothing in this loop waits explicitly, so the reports themselves must let the timer and its
    // click run. Cancelling is the only way out.
    while (!progress.IsCancelled())
    {
        progress.SetMessage("Check net CLK_100M from net class Clocks");
        progress.SetPercent(40);
    }
    EXPECT_TRUE(shown->IsWindowVisible());

    window->Destroy();
    // The same click that had no effect earlier must now close the dialog.
    user::Click(other, IDOK);
    EXPECT_FALSE(other.IsWindowVisible());
}

} // namespace
