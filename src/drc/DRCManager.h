#pragma once

#include "drc/ManagerWindow.h"
#include "drc/ProgressProxy.h"
#include "drc/settings/SchemeFiles.h"
#include "drc/settings/Schemes.h"
#include "host/Manager.h"
#include "host/RuleHandles.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CDRCDatabase;

// The module's front door. It owns the database, the DRC Manager window and the progress window.
class CDRCManager final : public iDRCManager, public iDRCSettings
{
public:
    using ProgressFactorySource = std::function<iDRCProgressWindowFactory*()>;

    // It works without either window.
    explicit CDRCManager(ManagerWindowFactory windowFactory = {}, ProgressFactorySource progressSource = {});
    ~CDRCManager() override;

    CDRCManager(const CDRCManager&) = delete;
    CDRCManager& operator=(const CDRCManager&) = delete;

    void Init(iDRCHost* newHost, const DRCInitBlock* block) override;
    void Close() override;
    void SetView(iDRCHostView* newView) override { view = newView; }
    bool Open(bool detachOnly) override;
    int GenerateDRCDatabaseID() override;

    // Deletes the database and forgets the host.
    void CloseDatabase();

    // The database and the host are null once closed.
    CDRCDatabase* GetDatabase() const { return database.get(); }
    iDRCHost* GetHost() const override { return host; }
    iDRCHostView* GetView() const { return view; }
    iDRCManagerWindow* GetWindow() const { return dialog.get(); }

    const std::string& GetInitPath2() const override { return initPath2; }
    int GetInitValue1() const override { return initValue1; }
    int GetInitValue2() const override { return initValue2; }

    // Throws DRCMGR_CANCELLED once the user has pressed Cancel; so do the three setters with `checkCancel`.
    void CheckCancel();
    void BeginRunProgress();
    void DestroyProgressWindow();
    void SetProgressTitle(const std::string& text, bool checkCancel);
    void SetProgressMessage(const std::string& text, bool checkCancel);
    void SetProgressPercent(int percent, bool checkCancel);

    // A scheme's file is read again only once it has changed.
    std::optional<int> GetInt(const std::string& section, const std::string& key) const override;
    std::optional<double> GetDouble(const std::string& section, const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& section, const std::string& key) const override;

    // Without their extension, in the order of their bytes.
    std::vector<std::string> GetSchemeNames() const;
    // Empty for an empty name.
    std::string GetSchemeFilePath(const std::string& name) const;
    // Both are empty while no scheme is active.
    const std::string& GetActiveSchemeName() const { return activeSchemeName; }
    const std::string& GetActiveSchemeFile() const { return activeSchemeFile; }
    // Writes to no file.
    void SetActiveScheme(const std::string& name);
    // False when there is no scheme to choose.
    bool SelectActiveScheme();

    // From the registry, as it was when the manager was made; empty when it names none.
    const std::string& GetTextEditorPath() const { return textEditorPath; }

    // A new rule's parameters from the active scheme. The user is told of the values passed over there.
    void SetRuleDefaults(const ODB_DRCRule& rule);

private:
    void CreateProgressWindow();
    void LoadLayout();
    void CreateDatabase();
    void ShowWindow();
    // Of each value of a scheme once for each opening of the window.
    void TellOfPassedOverValues(const std::vector<SchemeKey>& keys);
    void Warn(const std::string& text) const;
    bool IsMarkedActive(const std::string& name) const;

    ManagerWindowFactory windowFactory;
    ProgressFactorySource progressSource;
    std::string textEditorPath;

    std::unique_ptr<CDRCDatabase> database;
    iDRCHost* host = nullptr;
    iDRCHostView* view = nullptr;
    std::unique_ptr<iDRCManagerWindow> dialog;

    iDRCProgressWindow* progressWindow = nullptr;
    CDRCProgressProxy progressProxy;
    iDRCProgressWindowFactory* progressFactory = nullptr;

    std::string prefsDir;
    std::string initPath2;
    int initValue1 = 0;
    int initValue2 = 0;
    std::string activeSchemeName;
    std::string activeSchemeFile;
    std::set<std::string> toldOfValues;
    // Reading a value is no change to the manager, though it may read a file and warn of it.
    mutable CSchemeFiles schemeFiles{[this](const std::string& text) { Warn(text); }};
};
