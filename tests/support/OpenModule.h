#pragma once

#include "boarddb/Board.h"
#include "drc/DRCDatabase.h"
#include "drc/DRCManager.h"
#include "drc/DRCRules.h"
#include "support/RecordingHost.h"
#include "support/TemporaryFolder.h"

#include <string>
#include <vector>

// A manager that is open on a board, with empty call logs. Its preferences folder holds the active scheme "Default",
// which sets no value. Only one can be alive at a time.
class OpenModule
{
public:
    explicit OpenModule(Board board, std::vector<StoredRule> rules = {}, ManagerWindowFactory windowFactory = {});

    // A new rule over the named nets and classes, with the defaults of the active scheme.
    ODB_DRCRule AddRule(eDRCRuleType type, const std::vector<std::string>& nets = {},
                        const std::vector<std::string>& netClasses = {}) const;

    // Writes to the active scheme.
    void SetPreference(const std::string& section, const std::string& key, const std::string& value) const;

    // The host takes the rules as they are now.
    void HandOver();
    // Opens a new database, with the rules that the host holds.
    void Reopen();

    const Board board;
    TemporaryFolder preferences;
    // Of the host and the view together.
    CallLog calls;
    RecordingHost host{board, calls};
    RecordingView view{calls};
    RecordingProgress progress;
    CDRCManager manager;
};
