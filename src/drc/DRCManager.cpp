/*
 * Runs the module for a host: Init takes the host and its settings, Open loads the layout into a
 * new database, shows the window and picks a scheme, and Close takes the database down. Open
 * requires the host and returns false without a view; CloseDatabase forgets the host, so a further
 * Open needs another Init. Progress goes through progressProxy, which points at the current
 * progress window or at nothing. A cancel travels as a thrown DRCMGR_CANCELLED, which nothing here
 * catches.
 */
#include "drc/DRCManager.h"

#include "drc/DRCDatabase.h"
#include "drc/rules/Catalog.h"
#include "drc/rules/Rule.h"
#include "drc/support/FatalError.h"
#include "system/Process.h"
#include "system/String.h"
#include "window/dialogs/MessageBox.h"

#include <utility>

namespace
{

std::string ReadTextEditorPath()
{
    constexpr std::size_t kLongestPath = 259;
    const std::string path = GetConfiguredTextEditor();
    // A path that is too long counts as none and is not cut short: 259 characters pass, 260 give
    // an empty string.
    return path.size() <= kLongestPath ? path : "";
}

} // namespace

CDRCManager::CDRCManager(ManagerWindowFactory windowFactory, ProgressFactorySource progressSource)
    : windowFactory(std::move(windowFactory)), progressSource(std::move(progressSource)),
      textEditorPath(ReadTextEditorPath())
{}

CDRCManager::~CDRCManager()
{
    CloseDatabase();
    dialog.reset();
    DestroyProgressWindow();
}

void CDRCManager::Init(iDRCHost* newHost, const DRCInitBlock* block)
{
    host = newHost;
    DRC_REQUIRE(host);
    DRC_REQUIRE(block);
    DRC_REQUIRE(block->preferencesFolder && *block->preferencesFolder);
    DRC_REQUIRE(block->path2 && *block->path2);

    prefsDir = block->preferencesFolder;
    // One closing backslash is dropped, so "D:\Prefs\" and "D:\Prefs" are kept alike.
    if (prefsDir.ends_with('\\'))
        prefsDir.pop_back();
    initPath2 = block->path2;
    initValue1 = block->value1;
    initValue2 = block->value2;
}

void CDRCManager::Close()
{
    // A cancelled Open leaves it standing, and it keeps the input from the host's windows.
    DestroyProgressWindow();
    CloseDatabase();
}

bool CDRCManager::Open(bool detachOnly)
{
    DRC_REQUIRE(host);
    // With detachOnly the host merely loses its progress sink; the database and the window stay as
    // they are.
    if (detachOnly)
        host->SetProgressSink(nullptr);
    if (detachOnly || !view)
        return false;

    // The window of an earlier Open refers to the database of that Open.
    dialog.reset();
    database.reset();

    LoadLayout();
    // Shown before a scheme is chosen, so that the message boxes below have a window to belong to.
    ShowWindow();
    toldOfValues.clear();
    schemeFiles.ForgetWarnings();
    if (!SelectActiveScheme())
    {
        MessageBox(dialog ? dialog->GetWnd() : nullptr, "DRC preferences file not found!", "Warning",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    else
        TellOfPassedOverValues(FindUnusableSchemeValues(*this));
    return true;
}

void CDRCManager::SetRuleDefaults(const ODB_DRCRule& rule)
{
    TellOfPassedOverValues(CDRCRule(rule).SetDefaults(*this));
}

// "[Proper Reference] KneeFrequency, RefCurrent; [Cross Area] GapWidth"
void CDRCManager::TellOfPassedOverValues(const std::vector<SchemeKey>& keys)
{
    std::string list;
    std::string section;
    for (const SchemeKey& key : keys)
    {
        // The file is part of the entry, so the same key is told of again under another scheme.
        // The line breaks keep the three parts apart.
        if (!toldOfValues.insert(activeSchemeFile + '\n' + key.section + '\n' + key.key).second)
            continue;
        // In the example above, KneeFrequency opens with "[Proper Reference] ", RefCurrent has the
        // same section and adds ", ", and GapWidth starts "; [Cross Area] ". Just neighbours share
        // a heading: keys that come back to an earlier section get it again.
        list += key.section == section ? ", " : (list.empty() ? "[" : "; [") + key.section + "] ";
        list += key.key;
        section = key.section;
    }
    if (list.empty())
        return;
    Warn(Format("The preference scheme \"%s\" has values that no rule can hold, and the built-in ones are taken in "
                "their place: %s.",
                activeSchemeName.c_str(), list.c_str()));
}

void CDRCManager::Warn(const std::string& text) const
{
    MessageBox(dialog ? dialog->GetWnd() : nullptr, text, "Warning", MB_OK | MB_ICONEXCLAMATION);
}

int CDRCManager::GenerateDRCDatabaseID()
{
    return ODB_DRCDatabase::GenerateDRCDatabaseID();
}

void CDRCManager::CloseDatabase()
{
    database.reset();
    // The host is forgotten before it is called. A second call, as when the destructor follows
    // Close, finds null and does not report the closing twice.
    if (iDRCHost* closing = std::exchange(host, nullptr))
    {
        closing->SetProgressSink(nullptr);
        if (const DRCPtr<iDRCStoredRules> backup = closing->OpenStoredRules(kRulesBackupStream))
            closing->DetachRulesData(*backup);
        closing->OnDRCDatabaseClose();
    }
    initValue2 = 0;
}

void CDRCManager::LoadLayout()
{
    // A cancelled Open leaves its window standing, and that cancel must not end this Open too.
    if (progressProxy.IsCancelled())
        DestroyProgressWindow();
    CreateProgressWindow();
    // Without a progress window the load goes on, and the host gets no sink.
    if (progressWindow)
    {
        progressWindow->SetOptions(false, true);
        progressWindow->SetCaption("Loading layout data into DRC module");
        host->SetProgressSink(&progressProxy);
    }
    CreateDatabase();
    host->SetProgressSink(nullptr);
    DestroyProgressWindow();
}

void CDRCManager::CreateDatabase()
{
    host->OnDRCDatabaseCreate();
    CDatabaseLoader loader(*host, &progressProxy, {.createBlots = false, .reportProgress = true});
    database = loader.CreateDatabase_i(CreateDRCDatabase);
    InitRuleGroups();
    InitRuleTemplates();

    // A Cancel pressed by now throws here, before LoadData_i and LoadRules run. The database made
    // above then stays in `database` until the next Open or CloseDatabase deletes it.
    SetProgressTitle("Create DRC database", true);
    loader.LoadData_i();
    database->LoadRules(*host);
}

void CDRCManager::ShowWindow()
{
    dialog = windowFactory ? windowFactory(*this) : nullptr;
    if (dialog)
        dialog->ShowModeless();
}

void CDRCManager::CreateProgressWindow()
{
    if (progressWindow)
        return;
    // The factory is kept beside the window, because the window must be released by the factory
    // that made it.
    progressFactory = progressSource ? progressSource() : nullptr;
    progressWindow = progressFactory ? progressFactory->CreateProgressWindow() : nullptr;
    // A window whose Create fails is destroyed and released like any other, and the work goes on
    // without one.
    if (progressWindow && progressWindow->Create())
        progressProxy.SetProgress(&progressWindow->GetProgress());
    else
        DestroyProgressWindow();
}

void CDRCManager::DestroyProgressWindow()
{
    // The proxy lets go first, since it points into the window that is about to be destroyed.
    progressProxy.SetProgress(nullptr);
    // Cleared by the exchange, so a repeated call destroys nothing twice.
    if (iDRCProgressWindow* window = std::exchange(progressWindow, nullptr))
    {
        window->Destroy();
        progressFactory->Release(window);
    }
    progressFactory = nullptr;
}

void CDRCManager::CheckCancel()
{
    // Without a progress window the proxy reports no cancel, so this cannot throw.
    if (progressProxy.IsCancelled())
        throw DRCMGR_CANCELLED;
}

void CDRCManager::BeginRunProgress()
{
    CreateProgressWindow();
    if (progressWindow)
        progressWindow->SetCaption("Run DRC engine");
    // CreateProgressWindow keeps a window that is already there, so one whose Cancel was pressed
    // earlier ends the run at this line.
    SetProgressPercent(0, true);
}

void CDRCManager::SetProgressTitle(const std::string& text, bool checkCancel)
{
    // Checked before the text is passed on, so a cancelled run changes nothing more in the window.
    if (checkCancel)
        CheckCancel();
    progressProxy.SetTitle(text);
}

void CDRCManager::SetProgressMessage(const std::string& text, bool checkCancel)
{
    if (checkCancel)
        CheckCancel();
    progressProxy.SetMessage(text);
}

void CDRCManager::SetProgressPercent(int percent, bool checkCancel)
{
    if (checkCancel)
        CheckCancel();
    progressProxy.SetPercent(percent);
}
