#include "drc/DRCApp.h"

#include "grid/GridKit.h"

namespace
{

// The version of the window framework that the module is built on, as the grid kit wants to know it.
constexpr unsigned kFrameworkVersion = 0x0710;
constexpr const char* kRegistryKey = "Tarnwell";

} // namespace

bool CDRCAppBase::InitInstance()
{
    return CWinApp::InitInstance();
}

int CDRCAppBase::ExitInstance()
{
    return CWinApp::ExitInstance();
}

bool CDRCApp::InitInstance()
{
    InitGridKit(kFrameworkVersion, new CGXControlFactory, nullptr, nullptr);
    SetRegistryKey(kRegistryKey);
    return CWinApp::InitInstance();
}

int CDRCApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
