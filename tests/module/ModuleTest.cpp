/*
 * Tests the built module library from outside: by its symbol table, by what loading it changes,
 * and by running its manager against a recording host. The library shares the process with the
 * test, so its effects show in the test's own globals and database.
 */
#include "grid/GridKit.h"
#include "host/Manager.h"
#include "support/BoardBuilder.h"
#include "support/RecordingHost.h"
#include "support/TemporaryFolder.h"
#include "system/DynamicLibrary.h"
#include "system/Profile.h"
#include "window/Application.h"

#include <gmock/gmock.h>

#include <cstdlib>

TEST(Module, ExportsNothingButGetDRCManager)
{
    const TemporaryFolder folder;
    const std::string command = "'" NM_PROGRAM "' --dynamic --defined-only --just-symbols '" MODULE_LIBRARY "' > '" +
                                folder.Path("symbols") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.Read("symbols"), "GetDRCManager\n");
}

TEST(Module, StartsItsApplicationWhenLoaded)
{
    // A copy is loaded anew, even where an earlier test has loaded the module.
    const TemporaryFolder folder;
    std::filesystem::copy_file(MODULE_LIBRARY, folder.Path("module.so"));
    // Both settings are cleared first, so the values found afterwards can only come from loading
    // the module.
    SetProgramRegistryKey("");
    InitGridKit(0, nullptr, nullptr, nullptr);

    const DynamicLibrary module(folder.Path("module.so"));

    EXPECT_EQ(GetGridKitVersion(), 0x0710u);
    EXPECT_NE(GetGridControlFactory(), nullptr);
    EXPECT_EQ(GetProgramRegistryKey(), "Tarnwell");
}

TEST(Module, SharesOneDatabaseWithItsHost)
{
    const CApplication application(APP_BATCH);
    const Board board = BoardBuilder::TwoLayers().Net("CLK");
    const TemporaryFolder preferences;
    preferences.Write("Default.pre", "");
    CallLog calls;
    RecordingHost host(board, calls);
    RecordingView view(calls);
    host.SetRules({{.record = "RULE (V:1.0)\nID:1\nNAME:\"Clocks\"\n", .nets = {"CLK"}}});

    iDRCManager* manager = DynamicLibrary(MODULE_LIBRARY).GetFunction<iDRCManager*()>("GetDRCManager")();
    const std::string folder = preferences.Path();
    // The block holds bare pointers into the string above, which therefore has to outlive it.
    const DRCInitBlock block{folder.c_str(), folder.c_str()};
    manager->Init(&host, &block);
    manager->SetView(&view);
    EXPECT_TRUE(manager->Open(false));

    // A handle made here, not by the module, walks to the rule that the module has read, which
    // proves that both use one database. Close then makes it invalid.
    ODB_DRCRule rule;
    rule.GetNext();
    EXPECT_STREQ(rule.GetNamePtr(), "Clocks");
    EXPECT_EQ(rule.GetNetCount(), 1);

    manager->Close();
    EXPECT_FALSE(rule.IsValid());
}
