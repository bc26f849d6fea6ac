/*
 * Brings up a manager on a board the way a host would: first a scheme file and the stored rules,
 * then the view, then the opening. AddRule builds its rules on the manager's active scheme. The
 * host holds rules as they were at the last hand-over, so a test that has changed them calls
 * HandOver before Reopen to find them again.
 */
#include "support/OpenModule.h"

#include "drc/DRCRulesData.h"
#include "drc/settings/Schemes.h"
#include "support/LoadedBoard.h"
#include "system/Profile.h"

#include <stdexcept>

// The manager is the last member and so the first destroyed, while the host, view and progress
// window that it was given still exist.
OpenModule::OpenModule(Board board, std::vector<StoredRule> rules, ManagerWindowFactory windowFactory)
    : board(std::move(board)), manager(std::move(windowFactory), [this] { return &progress; })
{
    // Has to be on disk before Reopen passes the folder to Init.
    preferences.Write("Default.pre", Format("[%s]\n%s=1\n", kManagerSection, kActiveSchemeKey));
    host.SetRules(std::move(rules));
    manager.SetView(&view);
    Reopen();
}

ODB_DRCRule OpenModule::AddRule(eDRCRuleType type, const std::vector<std::string>& nets,
                                const std::vector<std::string>& netClasses) const
{
    const CDRCRule rule = CDRCRule::Create(type);
    rule.SetDefaults(manager);
    for (const std::string& net : nets)
        rule.GetRule().IncludeNet(NetNamed(net));
    for (const std::string& netClass : netClasses)
        rule.GetRule().IncludeNetClass(NetClassNamed(netClass));
    return rule.GetRule();
}

void OpenModule::SetPreference(const std::string& section, const std::string& key, const std::string& value) const
{
    if (!WritePrivateProfileString(section, key, value, manager.GetActiveSchemeFile()))
        throw std::runtime_error("The active scheme cannot be written");
}

void OpenModule::HandOver()
{
    const DRCPtr<CDRCRulesData> root = CDRCRulesData::Create(&host);
    // Attaching passes the rules on to the storage; detaching leaves no more than a log entry.
    host.AttachRulesData(*root);
    host.DetachRulesData(*root);
}

void OpenModule::Reopen()
{
    const std::string folder = preferences.Path();
    const DRCInitBlock block{folder.c_str(), folder.c_str()};
    manager.Init(&host, &block);
    manager.Open(false);
    // Opening makes calls of its own, which would otherwise stand ahead of those that a test
    // causes.
    calls.clear();
    progress.calls.clear();
}
