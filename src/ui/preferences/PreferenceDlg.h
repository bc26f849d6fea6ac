#pragma once

#include "system/Profile.h"
#include "ui/preferences/PreferencesGrid.h"
#include "window/controls/Controls.h"
#include "window/dialogs/Dialog.h"

class CDRCManager;

// Edits the active preference scheme. Switching, creating and deleting schemes take effect at once; the values are
// written by Apply and Save As only. The selected entry of the list is always the manager's active scheme.
class CPreferenceDlg final : public CDialog
{
public:
    enum eControl
    {
        IDC_SAVE_AS = 1050,
        IDC_SCHEME_LIST = 1067,
        IDC_DELETE_SCHEME = 1069,
        IDC_PREFERENCES_GRID = 1077,
        IDC_SCHEME_LABEL = 1078
    };

    explicit CPreferenceDlg(CWnd* parent = nullptr);

    // Before DoModal.
    void SetManager(CDRCManager* newManager) { manager = newManager; }

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnSaveAs();
    void OnDelete();
    void OnSchemeSelChange();

    void FillSchemeList();
    void LoadScheme();
    std::vector<ProfileEntry> GetShownEntries() const;
    std::string GetSelectedScheme() const { return schemeList.GetLBText(schemeList.GetCurSel()); }

    // Nothing when the user cancels.
    std::optional<std::string> AskForNewName() const;
    bool IsFreeName(const std::string& name) const;

    // These answer false when a write has failed, and have then told the user so.
    bool SaveScheme();
    bool SaveSchemeAs();
    // Writes the entries too, along with the scheme's mark.
    bool Activate(const std::string& name, const std::vector<ProfileEntry>& entries = {});
    bool Write(const std::vector<ProfileEntry>& entries, const std::string& path);
    void ReportWriteError();

    CComboBox schemeList;
    CDRCManager* manager = nullptr;
    CGXPreferencesGrid* grid = nullptr;
    // Of each value in the order of the table, as it was loaded: an untouched value is written back as it was.
    std::vector<std::string> storedTexts;
};
