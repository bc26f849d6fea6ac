#include "drc/DRCApp.h"
#include "system/Assert.h"

#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests open real windows, but on no screen unless the environment names one.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleMock(&argc, argv);
    SSM_SetAssertHandler([](const char* message, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "Unexpected assertion: " << message;
        return true;
    });
    // As the module's library starts when it is loaded.
    CDRCApp application;
    const CModuleStartup startup(application);
    return RUN_ALL_TESTS();
}
