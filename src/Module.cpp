#include "drc/DRCApp.h"
#include "drc/DRCManager.h"
#include "ui/manager/DRCManagerDlg.h"

namespace
{

std::unique_ptr<iDRCManagerWindow> MakeManagerWindow(CDRCManager& owner)
{
    return std::make_unique<CDRCManagerDlg>(owner);
}

CDRCApp application;
// The manager reads the text editor under the registry key that the application's start-up names.
const CModuleStartup startup(application);
CDRCManager manager(MakeManagerWindow, GetProgressWindowFactory);

} // namespace

iDRCManager* GetDRCManager()
{
    return &manager;
}
