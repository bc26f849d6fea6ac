/*
 * All application objects share the process's single registry key.
 */
#include "window/WinApp.h"

#include "system/Profile.h"

const std::string& CWinApp::GetRegistryKey() const
{
    return GetProgramRegistryKey();
}

void CWinApp::SetRegistryKey(const char* key)
{
    SetProgramRegistryKey(key);
}
