#include "drc/DRCManager.h"
#include "ui/manager/DRCManagerDlg.h"

namespace
{

std::unique_ptr<iDRCManagerWindow> MakeManagerWindow(CDRCManager& owner)
{
    return std::make_unique<CDRCManagerDlg>(owner);
}

CDRCManager manager(MakeManagerWindow, GetProgressWindowFactory);

} // namespace

iDRCManager* GetDRCManager()
{
    return &manager;
}
