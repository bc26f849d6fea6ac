/*
 * Runs whole rules on a small board and checks what the engine reports, in which order, and which
 * state it leaves on each rule. A rule is first validated, which makes it verified, and only then
 * run, which makes it done. The tests break this course at different points, by invalid nets, by
 * cancelling and by exceptions from the listener, and look at what remains of the findings and
 * whether the next net or rule still gets its turn.
 */
#include "RuleRun.h"
#include "support/LoadedBoard.h"

#include <stdexcept>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace
{

constexpr const char* kGapA = "Net \"A\" path crosses gap between areas";
constexpr const char* kGapB = "Net \"B\" path crosses gap between areas";

// Both nets cross the split.
BoardBuilder SplitBoard()
{
    // The areas leave a gap from x = 29 to 31. Both routes run from 5 to 55 and cross it once.
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Area("GND", "Bottom", Rectangle({0, 0}, {29, 40}))
        .Area("VCC", "Bottom", Rectangle({31, 0}, {60, 40}))
        .Route("A", "Top", {{5, 10}, {55, 10}})
        .Route("B", "Top", {{5, 30}, {55, 30}})
        .NetClass("Both", {"A", "B"})
        .NetClass("Rails", {"GND"});
}

ODB_DRCRule AddNamedRule(const RuleRun& run, const char* name, const std::vector<std::string>& nets,
                         eDRCRuleType type = DRCRULE_CROSS_AREA)
{
    const ODB_DRCRule rule = run.AddRule(type, nets);
    rule.SetName(name);
    return rule;
}

void ThrowOnceAt(RuleRun& run, const std::string& fatalEvent)
{
    // The flag lives in the stored callback and is set only when the fatal event comes, because &&
    // skips the exchange for others. The same event passes from the second time on.
    run.onEvent = [fatalEvent, thrown = false](const std::string& event) mutable {
        if (event == fatalEvent && !std::exchange(thrown, true))
            throw std::runtime_error("broken");
    };
}

} // namespace

TEST(RunEngine, TakesEnabledRulesKindByKindAndAnnouncesEachFinding)
{
    RuleRun run(SplitBoard());
    AddNamedRule(run, "Pairs", {}, DRCRULE_DIFF_COMMON_MODE);
    AddNamedRule(run, "Off", {"B"}).Enable(false);
    const ODB_DRCRule rule = AddNamedRule(run, "Gaps", {"A"});
    run.Run();

    // "Pairs" was added first but comes after "Gaps", as rules go by kind. Each rule is cleared,
    // begun and ended twice, for validation and for the run itself, before the next one starts.
    // The disabled rule causes no event.
    EXPECT_THAT(run.events, ElementsAre("cleared Gaps", "begin", "end", "cleared Gaps", "begin", kGapA, "end",
                                        "cleared Pairs", "begin", "end", "cleared Pairs", "begin", "end"));
    EXPECT_THAT(run.progress.calls, IsSupersetOf({"SetTitle Verify rule Gaps parameters", "SetTitle Run rule \"Gaps\"",
                                                  "SetMessage Check net A"}));
    EXPECT_TRUE(rule.IsVerified() && rule.IsDone());
    EXPECT_FALSE(run.progress.isOpen);
}

TEST(RunEngine, ChecksEnabledNetsAndEveryNetOfAnEnabledClass)
{
    RuleRun run(SplitBoard());
    const ODB_DRCRule rule = run.AddRule(DRCRULE_CROSS_AREA, {"A", "B", "VCC"}, {"Both", "Rails"});
    // "B" is off as a net of its own but is still checked through "Both". "A" is found twice, for
    // itself and for the class.
    rule.EnableNet(NetNamed("B"), false);
    rule.EnableNet(NetNamed("VCC"), false);
    // If enabled, a class with a supply net would fail validation and the rule would not run.
    rule.EnableNetClass(NetClassNamed("Rails"), false);
    run.Run();

    EXPECT_THAT(DescriptionsOf(rule), ElementsAre(kGapA, kGapA, kGapB));
    EXPECT_THAT(FindingsOf(rule), ElementsAre(Field(&Finding::netClass, ""), Field(&Finding::netClass, "Both"),
                                              Field(&Finding::netClass, "Both")));
}

TEST(RunEngine, DoesNotRunARuleThatFailsValidation)
{
    RuleRun run(SplitBoard().FromTo("B", {5, 30}, {5, 35}));
    const ODB_DRCRule rule = run.AddRule(DRCRULE_CROSS_AREA, {"A", "B"}, {"Rails"});
    run.Run();

    // "A" crosses the gap as well, but this is not reported because the checks never start.
    EXPECT_THAT(DescriptionsOf(rule), ElementsAre("Net \"GND\" is power-supply", "Net \"B\" has unrouted segments"));
    EXPECT_TRUE(rule.IsVerified());
    EXPECT_FALSE(rule.IsDone());
}

TEST(RunEngine, ABoardWithoutAreasStopsValidation)
{
    for (const eDRCRuleType type : {DRCRULE_CROSS_AREA, DRCRULE_DIFF_PROPER_REFERENCE})
    {
        RuleRun run(BoardBuilder::TwoLayers().Supply("GND", 0));
        const ODB_DRCRule rule = run.AddRule(type, {"GND"});
        run.Run();
        // Validation ends before it looks at the nets, or "GND" would be reported as a supply too.
        EXPECT_THAT(DescriptionsOf(rule), ElementsAre("No partial planes in the board"));
    }
}

TEST(RunEngine, ValidatingDropsEarlierErrorsWithoutPassingTheRule)
{
    RuleRun run(SplitBoard());
    const ODB_DRCRule rule = AddNamedRule(run, "Gaps", {"A"});
    run.Run();
    run.Validate();

    EXPECT_THAT(FindingsOf(rule), IsEmpty());
    EXPECT_TRUE(rule.IsVerified());
    EXPECT_FALSE(rule.IsDone());
}

TEST(RunEngine, CancelKeepsWhatWasFoundAndLeavesLaterRulesAlone)
{
    RuleRun run(SplitBoard());
    const ODB_DRCRule first = AddNamedRule(run, "First", {"A", "B"});
    const ODB_DRCRule second = AddNamedRule(run, "Second", {"B"});
    run.Run();
    // "First" is the first rule to reach "B". It is cut short there with the finding for "A",
    // while "Second" is not touched and keeps the finding and the state of the run before.
    run.progress.CancelAt("SetMessage Check net B");
    run.Run();

    EXPECT_THAT(DescriptionsOf(first), ElementsAre(kGapA));
    EXPECT_FALSE(first.IsDone());
    EXPECT_THAT(DescriptionsOf(second), ElementsAre(kGapB));
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(run.events.back(), "end");
    EXPECT_FALSE(run.progress.isOpen);

    // The beginning of the title is enough to cancel at. This stops the rule during validation, so
    // it must not count as verified.
    run.progress.CancelAt("SetTitle Verify rule First");
    run.Run();
    EXPECT_FALSE(first.IsVerified());
}

TEST(RunEngine, ANetThatCannotBeCheckedIsReportedAndTheRestGoOn)
{
    RuleRun run(SplitBoard().Pin("U3.1", "Lone", {5, 5}));
    const ODB_DRCRule rule = run.AddRule(DRCRULE_CROSS_AREA, {"Lone"}, {"Both"});
    // The listener throws after the finding was stored, so the finding stays beside the report of
    // the failure. The report comes first because FindingsOf lists validation errors first.
    ThrowOnceAt(run, kGapA);
    run.Run();

    EXPECT_THAT(DescriptionsOf(rule), ElementsAre("Net \"A\" could not be checked", kGapA, kGapB));
    EXPECT_EQ(FindingsOf(rule)[0],
              (Finding{DRCVAL_ENET_INCOMPLETE, "A", {}, "Net \"A\" could not be checked", "Both"}));
}

TEST(RunEngine, ARuleThatBreaksDownIsReportedAndTheRestGoOn)
{
    RuleRun run(SplitBoard());
    const ODB_DRCRule first = AddNamedRule(run, "First", {"A"});
    const ODB_DRCRule second = AddNamedRule(run, "Second", {"B"});
    // The first "begin" belongs to the validation of "First", before any net is looked at, so the
    // report names the rule and not a net.
    ThrowOnceAt(run, "begin");
    run.Run();

    EXPECT_THAT(DescriptionsOf(first), ElementsAre("Rule \"First\" could not be checked"));
    EXPECT_FALSE(first.IsDone());
    EXPECT_THAT(DescriptionsOf(second), ElementsAre(kGapB));
}
