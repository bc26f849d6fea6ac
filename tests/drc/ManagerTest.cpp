/*
 * Drives the manager through initialising, opening, cancelling and closing, and compares the calls
 * that reach the host and the progress window with the expected order. OpenModule supplies a
 * manager that has already been opened once, so Open in a test replaces an existing database. The
 * calls are kept in two logs, one for the host and one for the progress window, and some tests
 * clear a log half-way to look at one step alone.
 */
#include "drc/rules/Catalog.h"
#include "support/BoardBuilder.h"
#include "support/OpenModule.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

Board OneNet()
{
    return BoardBuilder::TwoLayers().Net("CLK");
}

// Notes whether the database that it was made for is still there when it goes.
class NotingWindow final : public iDRCManagerWindow
{
public:
    // Stepping an empty handle gives the first net of the current database. The handle turns false
    // once that database is gone, which is what the destructor reports.
    explicit NotingWindow(CallLog& notes) : notes(notes) { net.GetNext(); }
    ~NotingWindow() override { notes.emplace_back(net ? "destroyed before its database" : "destroyed after it"); }

    void ShowModeless() override { notes.emplace_back("shown"); }
    CWnd* GetWnd() override { return nullptr; }

private:
    CallLog& notes;
    ODB_DRCNet net;
};

} // namespace

TEST(Manager, OpenAndCloseCallTheHostInOrder)
{
    OpenModule module(OneNet());
    module.host.hasBackup = true;

    EXPECT_TRUE(module.manager.Open(false));
    // The host gets the progress sink before anything else and loses it last, so the sink covers
    // the whole load.
    EXPECT_THAT(module.calls,
                ElementsAre("SetProgressSink sink", "OnDRCDatabaseCreate", "OpenStoredRules iBoadData/DRCRules(00275)",
                            "CloseStoredRules", "SetProgressSink null"));
    // Just the two ends of the progress log are compared; the calls between them report the load
    // itself.
    EXPECT_THAT(std::span(module.progress.calls).first(4),
                ElementsAre("Create", "SetOptions 0 1", "SetCaption Loading layout data into DRC module",
                            "SetTitle Create DRC database"));
    EXPECT_THAT(std::span(module.progress.calls).last(2), ElementsAre("Destroy", "Release"));

    module.calls.clear();
    module.manager.Close();
    // The second Close must add nothing, since ElementsAre below fails on any extra entry.
    module.manager.Close();
    EXPECT_THAT(module.calls, ElementsAre("SetProgressSink null", "OpenStoredRules iBoadData/DRCRulesBack(00275)",
                                          "DetachRulesData", "OnDRCDatabaseClose"));
    EXPECT_EQ(module.manager.GetDatabase(), nullptr);
    EXPECT_EQ(module.manager.GetHost(), nullptr);
}

TEST(Manager, OpenWithoutAViewOrToDetachChangesNothing)
{
    OpenModule module(OneNet());
    const ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA);

    EXPECT_FALSE(module.manager.Open(true));
    module.manager.SetView(nullptr);
    EXPECT_FALSE(module.manager.Open(false));

    // Neither refused Open gets as far as the host's OnDRCDatabaseCreate or the progress window,
    // and the rule made beforehand stays valid because its database was not replaced.
    EXPECT_THAT(module.calls, ElementsAre("SetProgressSink null"));
    EXPECT_THAT(module.progress.calls, IsEmpty());
    EXPECT_TRUE(rule.IsValid());
}

TEST(Manager, ASecondOpenEndsTheOldWindowAndThenItsDatabase)
{
    // Declared before the module, because the windows write to this log from their destructors and
    // the module is destroyed first.
    CallLog notes;
    OpenModule module(OneNet(), {}, [&notes](CDRCManager&) { return std::make_unique<NotingWindow>(notes); });
    const ODB_DRCRule oldRule = module.AddRule(DRCRULE_CROSS_AREA);
    const CDRCRuleGroup group(DRCGROUP_PLANE);
    // Switched off so that the last check can show the second Open putting the group back to
    // enabled.
    group.SetEnabled(false);

    EXPECT_TRUE(module.manager.Open(false));

    // The old window goes while its database still exists, so handles that it holds can still be
    // used in its destructor. The new window is shown after that.
    EXPECT_THAT(notes, ElementsAre("shown", "destroyed before its database", "shown"));
    EXPECT_FALSE(oldRule.IsValid());
    EXPECT_EQ(module.manager.GetHost(), &module.host);
    EXPECT_EQ(module.manager.GetDatabase()->GetLayerCount(), 3);
    EXPECT_EQ(group.GetState(), CATALOG_ENABLED);
}

TEST(Manager, WarnsWhenThereIsNoSchemeAndOpensAllTheSame)
{
    OpenModule module(OneNet());
    // With the scheme file gone Open has no preferences to read; it warns on stderr and still
    // succeeds.
    std::filesystem::remove(module.preferences.Path("Default.pre"));
    module.manager.SetActiveScheme("");

    testing::internal::CaptureStderr();
    EXPECT_TRUE(module.manager.Open(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: DRC preferences file not found!\n");
}

TEST(Manager, CancelStopsOpenAndCloseClearsUpAfterIt)
{
    OpenModule module(OneNet());
    module.progress.CancelAt("SetCaption");

    EXPECT_THROW(module.manager.Open(false), CDRCManager::eDRCManagerExceptions);

    // The exception leaves the opening half done: the database object exists with no layers, and
    // the progress window is still open. Close has to clear up both before the module can be
    // opened again.
    EXPECT_EQ(module.manager.GetDatabase()->GetLayerCount(), 0);
    EXPECT_TRUE(module.progress.isOpen);

    module.manager.Close();
    EXPECT_FALSE(module.progress.isOpen);
    EXPECT_NO_THROW(module.Reopen());
}

TEST(Manager, AnOpenAfterACancelledOneStartsAfresh)
{
    OpenModule module(OneNet());
    module.progress.CancelAt("SetCaption");
    EXPECT_THROW(module.manager.Open(false), CDRCManager::eDRCManagerExceptions);
    // Cleared so that the next log begins with the Destroy and Release of the window left over
    // from the cancelled opening.
    module.progress.calls.clear();

    EXPECT_TRUE(module.manager.Open(false));

    EXPECT_THAT(std::span(module.progress.calls).first(4),
                ElementsAre("Destroy", "Release", "Create", "SetOptions 0 1"));
    EXPECT_EQ(module.manager.GetDatabase()->GetLayerCount(), 3);
    EXPECT_FALSE(module.progress.isOpen);
}

TEST(Manager, CancelIsSeenOnlyWhereItIsAskedFor)
{
    OpenModule module(OneNet());
    CDRCManager& manager = module.manager;
    // The cancel arrives during the SetTitle call, and that call does not throw although it asks
    // for the check, because the check comes before the window is called. SetPercent 50 does not
    // ask and goes through. The three calls after it throw without reaching the window, so 60, Net
    // and Next are not in the log.
    module.progress.CancelAt("SetTitle");

    manager.BeginRunProgress();
    manager.SetProgressTitle("Run", true);
    manager.SetProgressPercent(50, false);
    EXPECT_THROW(manager.SetProgressPercent(60, true), CDRCManager::eDRCManagerExceptions);
    EXPECT_THROW(manager.SetProgressMessage("Net", true), CDRCManager::eDRCManagerExceptions);
    EXPECT_THROW(manager.SetProgressTitle("Next", true), CDRCManager::eDRCManagerExceptions);
    manager.DestroyProgressWindow();
    manager.DestroyProgressWindow();
    // Without a window there is no cancel to see and nothing to update, so this call neither
    // throws nor leaves an entry.
    manager.SetProgressPercent(70, true);

    EXPECT_THAT(module.progress.calls, ElementsAre("Create", "SetCaption Run DRC engine", "SetPercent 0",
                                                   "SetTitle Run", "SetPercent 50", "Destroy", "Release"));
}

TEST(Manager, WorksWithoutAProgressWindow)
{
    OpenModule module(OneNet());
    module.progress.canCreate = false;

    EXPECT_TRUE(module.manager.Open(false));

    EXPECT_THAT(module.progress.calls, ElementsAre("Create", "Destroy", "Release"));
    // No sink is handed to the host when the window cannot be created, so the log starts with the
    // database call, and the net is loaded all the same.
    EXPECT_EQ(module.calls.front(), "OnDRCDatabaseCreate");
    EXPECT_EQ(ODB_DRCNet::GetObjectCount(), 1);
}

TEST(Manager, HandsBackWhatInitWasGivenAndStopsWithoutIt)
{
    const Board board;
    RulesStorage host(board);
    CDRCManager manager;
    // EXPECT_EXIT runs its statement in a child process. The manager here is untouched by the
    // failed calls and can still be initialised below.
    const auto dies = testing::ExitedWithCode(1);
    const DRCInitBlock good{"folder", "second", 1, 2};

    EXPECT_EXIT(manager.Open(false), dies, "FATAL ERROR.*drc/DRCManager");
    EXPECT_EXIT(manager.Init(nullptr, &good), dies, "FATAL ERROR");
    EXPECT_EXIT(manager.Init(&host, nullptr), dies, "FATAL ERROR");
    for (const DRCInitBlock& bad : {DRCInitBlock{nullptr, "second"}, DRCInitBlock{"folder", ""}})
    {
        EXPECT_EXIT(manager.Init(&host, &bad), dies, "FATAL ERROR");
    }

    manager.Init(&host, &good);
    EXPECT_EQ(manager.GetInitValue2(), 2);
    // Close resets the second value from 2 to 0 but keeps the first value and the second path.
    manager.Close();
    EXPECT_EQ(manager.GetInitPath2(), "second");
    EXPECT_EQ(manager.GetInitValue1(), 1);
    EXPECT_EQ(manager.GetInitValue2(), 0);
}

// A new rule that took them would judge otherwise once it had been saved and read back, which drops them.
TEST(Manager, PassesOverSchemeValuesThatNoRuleCanHoldAndSaysSoOncePerOpening)
{
    OpenModule module(OneNet());
    const std::pair<const char*, const char*> values[] = {
        {"KneeFrequency", "nan"}, {"AntiPadSize", "-1"}, {"RefCurrent", "-5"}, {"BypassSearchDist", "1e300"}};
    for (const auto& [key, value] : values)
    {
        // The matching Auto key is set to 0 so that the number itself counts; otherwise the rule
        // would work out its own value and hide the one under test.
        module.SetPreference("Proper Reference", key, value);
        module.SetPreference("Proper Reference", key + std::string("Auto"), "0");
    }
    module.SetPreference("Cross Area", "GapWidth", "inf");
    module.SetPreference("Cross Area", "ObstacleSize", "0");

    testing::internal::CaptureStderr();
    module.Reopen();
    const ODB_DRCRule rule = CDRCRule::Create(DRCRULE_PROPER_REFERENCE).GetRule();
    module.manager.SetRuleDefaults(rule);
    // BypassSearchDist is not listed, because 1e300 is huge but finite and a rule can hold it, as
    // the check of its value below confirms.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: The preference scheme \"Default\" has values that no rule can hold, and the built-in ones are "
              "taken in their place: [Cross Area] GapWidth, ObstacleSize; [Proper Reference] KneeFrequency, "
              "AntiPadSize, RefCurrent.\n");

    const CDRCRule wrapper(rule);
    EXPECT_EQ(wrapper.GetParam(PARAM_KNEE_FREQUENCY), 1e9);
    EXPECT_EQ(wrapper.GetParam(PARAM_ANTI_PAD_SIZE), 0.02);
    EXPECT_EQ(wrapper.GetParam(PARAM_REF_CURRENT), 0.2);
    EXPECT_EQ(wrapper.GetParam(PARAM_BYPASS_SEARCH_DIST), 1e300);
    module.HandOver();
    const std::vector<StoredRule> saved = module.host.GetRules();
    module.Reopen();
    module.HandOver();
    // Storing, loading and storing again must give equal records. A value that the reader refuses
    // would come back as another one and show up here.
    EXPECT_EQ(module.host.GetRules(), saved);

    // Another scheme, chosen while the window is open, is told of when a rule first passes over its values.
    module.preferences.Write("Other.pre", "[Cross Area]\nVoidSize=-inf\n");
    module.manager.SetActiveScheme("Other");
    testing::internal::CaptureStderr();
    module.manager.SetRuleDefaults(CDRCRule::Create(DRCRULE_CROSS_AREA).GetRule());
    // The second rule passes over the same value silently, since this scheme has already been
    // reported.
    module.manager.SetRuleDefaults(CDRCRule::Create(DRCRULE_CROSS_AREA).GetRule());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: The preference scheme \"Other\" has values that no rule can hold, and the built-in ones are "
              "taken in their place: [Cross Area] VoidSize.\n");
}
