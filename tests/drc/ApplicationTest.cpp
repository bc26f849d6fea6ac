/*
 * Runs application start-up against a registry file in a temporary folder and checks two of its
 * effects: grids can be built, and the text editor's path is found under the registry key. Both
 * are first tried before InitInstance, where they must fail.
 */
#include "drc/DRCApp.h"
#include "drc/DRCManager.h"
#include "grid/GridKit.h"
#include "grid/GridWnd.h"
#include "support/Assertions.h"
#include "support/TemporaryFolder.h"
#include "system/Profile.h"

#include <gmock/gmock.h>

#include <cstdlib>

TEST(Application, ReadiesTheGridKitAndNamesTheKeyOfTheTextEditor)
{
    const TemporaryFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    folder.Write("return-path-drc/registry.ini", "[Software\\Tarnwell\\DRCManager]\nGPEditor=/usr/bin/editor\n");
    // Both calls set process-wide state, so the early checks below do not depend on what ran
    // before them in this process.
    SetProgramRegistryKey("");
    InitGridKit(0, nullptr, nullptr, nullptr);
    {
        const ExpectedAssertions assertions;
        const CGXGridWnd early;
        EXPECT_THAT(assertions.Messages(), testing::ElementsAre("The grid kit is not initialised"));
    }
    EXPECT_EQ(CDRCManager().GetTextEditorPath(), "");

    CDRCApp application;
    EXPECT_TRUE(application.InitInstance());

    EXPECT_EQ(GetGridKitVersion(), 0x0710u);
    CGXGridWnd grid;
    grid.SetRowCount(1);
    grid.SetColCount(1);
    grid.SetControl(1, 1, kCheckBoxControl);
    EXPECT_NE(dynamic_cast<const CGXCheckBox*>(&grid.GetControl(1, 1)), nullptr);
    EXPECT_EQ(application.GetRegistryKey(), "Tarnwell");
    EXPECT_EQ(CDRCManager().GetTextEditorPath(), "/usr/bin/editor");
    EXPECT_EQ(application.ExitInstance(), 0);
    unsetenv("XDG_CONFIG_HOME");
}
