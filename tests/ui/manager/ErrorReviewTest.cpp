/*
 * Tests what follows from selecting an error: what the view is told, which buttons are offered and
 * where panning goes. The rule has two errors on CLK, and the fixture leaves slot selected, so the
 * view has heard of that selection before a test begins.
 */
#include "support/BoardBuilder.h"
#include "ui/manager/ManagerFixture.h"

namespace
{

using testing::ElementsAre;

class ErrorReview : public ManagerFixture
{
protected:
    ErrorReview()
    {
        const ODB_DRCRule rule = AddRule("Clocks", {"CLK", "D0"});
        // This error gets no position, so there is nothing to pan to.
        AddError(rule, "nowhere", "CLK");
        AddError(rule, "slot", "CLK").SetPosition(MmPoint{10, 25});
        Show();
        Select(slot);
    }

    const user::TreePath slot = Under({"Clocks", "CLK", "slot"});
};

TEST_F(ErrorReview, TheViewHearsOfTheUsersSelectionsOnly)
{
    user::Press(window, Qt::Key_Down);
    // The new hierarchy keeps the error selected, and the view must not be told of it again.
    ChooseHierarchy("Class/Net");
    EXPECT_THAT(Selected(), ElementsAre("CLK", "Clocks", "nowhere"));
    Select({"D0"});

    EXPECT_THAT(module.calls, ElementsAre("SelectError slot true", "SelectError nowhere true", "SelectError slot false",
                                          "SelectError nowhere false"));
}

TEST_F(ErrorReview, HidesShowsAndPansToAnError)
{
    module.calls.clear();
    Click(IDC_DISABLE);
    EXPECT_EQ(ImageOf(slot), IMAGE_GREY);
    EXPECT_THAT(Buttons(), ElementsAre("Show", "(Hide)", "Details"));
    Click(IDC_PAN_VIEW);

    Click(IDC_ENABLE);
    EXPECT_EQ(ImageOf(slot), IMAGE_RED);
    EXPECT_THAT(Buttons(), ElementsAre("Pan To Error", "(Show)", "Hide", "Details"));
    Click(IDC_PAN_VIEW);
    // The pan while slot was hidden adds no call; the later one passes 10 and 25 mm in metres.
    EXPECT_THAT(module.calls, ElementsAre("OnErrorHidden slot", "OnErrorShown slot", "PanTo 0.01 0.025"));

    Select(Under({"Clocks", "CLK", "nowhere"}));
    module.calls.clear();
    Click(IDC_PAN_VIEW);
    EXPECT_THAT(module.calls, testing::IsEmpty());
}

} // namespace
