/*
 * Resizes a dialog and checks that the controls follow. Each edge of a control in a group is tied
 * to a side of the dialog and keeps its distance to that side, while the mover holds the dialog at
 * its minimum size.
 */
#include "shared/CtrlAutoMover.h"

#include "user/User.h"
#include "window/Application.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kField = 10;
constexpr int kMissing = 11;

DialogTemplate SampleTemplate()
{
    return {"Sample",
            {120, 60},
            {{kField, CONTROL_EDIT, "", {5, 5, 110, 30}},
             {IDOK, CONTROL_BUTTON, "OK", {65, 40, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {5, 40, 50, 14}}}};
}

TEST(CtrlAutoMover, EdgesFollowTheirAnchorsDownToTheMinimumSize)
{
    const CApplication application(APP_INTERACTIVE);
    CDialog dialog(SampleTemplate());
    dialog.Create();
    const auto placeOf = [&](int id) { return dialog.GetDlgItem(id)->GetWindowRect(); };
    const CRect field = placeOf(kField);
    const CRect ok = placeOf(IDOK);
    const CRect cancel = placeOf(IDCANCEL);

    CtrlAutoMover mover(&dialog);
    mover.SetMinTrackSize(dialog.GetWindowRect().Size());
    const Anchors corner = {ANCHOR_RIGHT, ANCHOR_BOTTOM, ANCHOR_RIGHT, ANCHOR_BOTTOM};
    EXPECT_EQ(mover.AddGroup({ANCHOR_LEFT, ANCHOR_TOP, ANCHOR_RIGHT, ANCHOR_BOTTOM}, {kField}), 1);
    // One missing control refuses the whole group with 0, so Cancel stays where it is, and the
    // refused group uses up no number.
    EXPECT_EQ(mover.AddGroup(corner, {IDCANCEL, kMissing}), 0);
    EXPECT_EQ(mover.AddGroup(corner, {IDOK}), 2);
    dialog.ShowWindow();

    user::Resize(dialog, 20, 30);
    user::Resize(dialog, 30, 0);
    // The two steps add up to 20 + 30 = 50 across and 30 + 0 = 30 down.
    EXPECT_EQ(placeOf(kField), (CRect{field.left, field.top, field.right + 50, field.bottom + 30}));
    EXPECT_EQ(placeOf(IDOK), (CRect{ok.left + 50, ok.top + 30, ok.right + 50, ok.bottom + 30}));
    EXPECT_EQ(placeOf(IDCANCEL), cancel);

    // This asks for 40 less than the first width and 60 less than the first height. The minimum
    // stops it at the first size, so both controls return exactly.
    user::Resize(dialog, -90, -90);
    EXPECT_EQ(placeOf(kField), field);
    EXPECT_EQ(placeOf(IDOK), ok);
}

TEST(CtrlAutoMoverDeathTest, NeedsADialogWithAWindow)
{
    // Create is not called, so the dialog has no window yet.
    CDialog dialog(SampleTemplate());
    EXPECT_EXIT(CtrlAutoMover{&dialog}, testing::ExitedWithCode(1), "FATAL ERROR.*CtrlAutoMover");
}

} // namespace
