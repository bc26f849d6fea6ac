#pragma once

#include <string>

// A module's application object: one global of the module. The loading of the module's library runs InitInstance
// and its unloading runs ExitInstance (see CModuleStartup).
class CWinApp
{
public:
    CWinApp() = default;
    virtual ~CWinApp() = default;

    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    // Empty until the application names one.
    const std::string& GetRegistryKey() const;

protected:
    // From then on the program's own values in the registry lie below Software\<key>.
    void SetRegistryKey(const char* key);
};

// Stands for the start and the end of a module around its application object: made right after that object, it runs
// InitInstance, and on going ExitInstance.
class CModuleStartup
{
public:
    explicit CModuleStartup(CWinApp& application) : application(application) { application.InitInstance(); }
    ~CModuleStartup() { application.ExitInstance(); }

    CModuleStartup(const CModuleStartup&) = delete;
    CModuleStartup& operator=(const CModuleStartup&) = delete;

private:
    CWinApp& application;
};
