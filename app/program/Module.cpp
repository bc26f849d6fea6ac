/*
 * Loads the DRC module's library and ties its manager to one host and view. The constructor sets
 * the view, OpenManagerWindow passes the host at each new opening, and the destructor closes
 * before it unsets the view.
 */
#include "app/program/Module.h"

#include "system/DynamicLibrary.h"
#include "window/dialogs/Dialog.h"

#include <filesystem>

namespace
{

constexpr const char* kLibraryName = "libdrcmodule.so";
constexpr const char* kManagerCaption = "DRC Manager";

iDRCManager& LoadManager()
{
    // The link names the running program, so the working directory does not matter.
    const DynamicLibrary library(std::filesystem::read_symlink("/proc/self/exe").replace_filename(kLibraryName));
    return *library.GetFunction<decltype(GetDRCManager)>("GetDRCManager")();
}

} // namespace

Module::Module(const CommandLine& commandLine, iDRCHost& host, iDRCHostView& view)
    : commandLine(commandLine), host(host), manager(LoadManager())
{
    manager.SetView(&view);
}

Module::~Module()
{
    // Closed while the view is still set, so host and view must outlive this object.
    manager.Close();
    manager.SetView(nullptr);
}

CDialog* Module::OpenManagerWindow()
{
    if (CDialog* window = CDialog::FindWindow(kManagerCaption))
        return window;

    // Closing its window makes the module forget its host.
    const DRCInitBlock block{.preferencesFolder = commandLine.preferencesFolder.c_str(),
                             .path2 = commandLine.boardFile.c_str()};
    // Needed before each Open, not just the first.
    manager.Init(&host, &block);
    try
    {
        manager.Open(false);
    }
    catch (iDRCManager::eDRCManagerExceptions)
    {
        // Undoes the failed opening; the search below then decides what is returned.
        manager.Close();
    }
    return CDialog::FindWindow(kManagerCaption);
}
