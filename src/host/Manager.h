#pragma once

#include "host/Host.h"

#include <optional>
#include <string>

// The module copies these, and keeps no pointer.
struct DRCInitBlock
{
    // Where the preference schemes are. Neither path may be null or empty.
    const char* preferencesFolder = nullptr;
    // The rest is the host's own: the module only hands it back, through iDRCSettings.
    const char* path2 = nullptr;
    int value1 = 0;
    int value2 = 0;
};

// The module as its host drives it: Init, SetView, Open and, before the host object or its board goes away, Close.
class iDRCManager
{
public:
    // Thrown by value.
    enum eDRCManagerExceptions
    {
        DRCMGR_CANCELLED = 1
    };

    virtual void Init(iDRCHost* host, const DRCInitBlock* block) = 0;
    // Deletes the database and forgets the host. The DRC Manager window stays until the next Open, or until the module
    // is unloaded.
    virtual void Close() = 0;
    virtual void SetView(iDRCHostView* view) = 0;
    // Loads the board and its rules and shows the DRC Manager window; throws DRCMGR_CANCELLED if the user will not
    // wait. False without a view, and with `detachOnly`, which does nothing but take the progress sink from the host.
    virtual bool Open(bool detachOnly) = 0;
    virtual int GenerateDRCDatabaseID() = 0;

    virtual ~iDRCManager() = default;
};

class iDRCSettings
{
public:
    virtual iDRCHost* GetHost() const = 0;
    virtual const std::string& GetInitPath2() const = 0;
    virtual int GetInitValue1() const = 0;
    virtual int GetInitValue2() const = 0;

    // From the active preference scheme or else the built-in defaults; nothing when neither has the key.
    virtual std::optional<int> GetInt(const std::string& section, const std::string& key) const = 0;
    virtual std::optional<double> GetDouble(const std::string& section, const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& section, const std::string& key) const = 0;

protected:
    ~iDRCSettings() = default;
};

// The module's only export. Its one manager lives from loading to unloading.
extern "C" iDRCManager* GetDRCManager();
