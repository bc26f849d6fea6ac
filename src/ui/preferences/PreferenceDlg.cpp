/*
 * Shows the values of the active scheme in a grid and writes them back to scheme files. LoadScheme
 * walks the preference table, keeps each stored text in storedTexts and hands a scaled copy to the
 * grid; GetShownEntries walks the same table in the same order to pair them up again. Save As, a
 * change of selection and the step after a deletion go through Activate, which writes the new
 * file, tells the manager and unmarks the old file. The manager must be set before the dialog
 * opens.
 */
#include "ui/preferences/PreferenceDlg.h"

#include "drc/DRCManager.h"
#include "drc/rules/RuleKinds.h"
#include "drc/settings/Schemes.h"
#include "drc/support/FatalError.h"
#include "drc/support/FileExists.h"
#include "system/String.h"
#include "ui/preferences/PreferenceTable.h"
#include "ui/preferences/SetNameDlg.h"
#include "window/WaitCursor.h"
#include "window/dialogs/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace
{

DialogTemplate Layout()
{
    using enum CPreferenceDlg::eControl;
    return {"DRC Manager Preferences",
            {323, 158},
            {GridControl<CGXPreferencesGrid>(IDC_PREFERENCES_GRID, {5, 4, 312, 114}),
             {IDC_SAVE_AS, CONTROL_BUTTON, "Save As...", {79, 121, 50, 14}},
             {IDC_DELETE_SCHEME, CONTROL_BUTTON, "Delete", {138, 121, 50, 14}},
             {IDC_SCHEME_LABEL, CONTROL_LABEL, "Active scheme:", {12, 140, 53, 12}},
             {IDC_SCHEME_LIST, CONTROL_SORTED_COMBO_BOX, "", {78, 140, 111, 86}},
             {IDOK, CONTROL_DEFAULT_BUTTON, "Apply", {197, 139, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {255, 139, 50, 14}}}};
}

// In the shown units: for a rule's parameter what a rule can hold, for any other real a finite number.
std::function<bool(double)> GetAcceptedValues(const PreferenceGroup& group, const Preference& preference)
{
    const double scale = preference.unit.scale;
    // An empty function means that there is no check, so whole numbers are taken as they come.
    if (preference.unit.isInteger)
        return {};
    // The check works on stored numbers: with a scale of 0.01, a shown 50 is tested as 0.5.
    if (const RuleParam* param = FindSchemeParam(group.section, preference.key))
        return [param, scale](double shown) { return param->IsUsable(shown * scale); };
    return [scale](double shown) { return std::isfinite(shown * scale); };
}

// The scheme's own text, as an untouched row writes it back; the built-in one in place of a value that the row refuses,
// which the module passes over too.
std::string ReadStoredText(const iDRCSettings& settings, const PreferenceGroup& group, const Preference& preference)
{
    const std::string text = settings.GetString(group.section, preference.key).value_or("");
    const std::function<bool(double)> accepts = GetAcceptedValues(group, preference);
    // The check expects shown units, so the stored number is divided by the scale first.
    if (!accepts || accepts(ParseDouble(text) / preference.unit.scale))
        return text;
    return std::string(FindDefaultSetting(group.section, preference.key).value_or(""));
}

PreferenceValue MakeValue(const iDRCSettings& settings, const PreferenceGroup& group, const Preference& preference,
                          const std::string& stored)
{
    using enum PreferenceValue::eKind;
    int kind = preference.unit.isInteger ? PREF_INTEGER : PREF_REAL;
    if (group.hasAutoKeys)
        kind |= PREF_HAS_AUTO | (settings.GetInt(group.section, preference.GetAutoKey()).value_or(0) ? PREF_AUTO : 0);
    // Seventeen significant digits carry a double through text without loss; the grid does its own
    // rounding afterwards.
    const std::string shown = stored.empty() || preference.unit.isInteger
                                  ? stored
                                  : Format("%.17g", ParseDouble(stored) / preference.unit.scale);
    return {group.label, preference.label, kind, shown, preference.unit.text, GetAcceptedValues(group, preference)};
}

// Reverses the scaling of MakeValue: a shown "50.00" with a scale of 0.01 becomes "5.000000e-01".
std::string ToStoredText(const std::string& shown, const PreferenceUnit& unit)
{
    return unit.isInteger ? Format("%d", ParseInt(shown)) : Format("%e", ParseDouble(shown) * unit.scale);
}

ProfileEntry ActiveMark(bool active)
{
    return {kManagerSection, kActiveSchemeKey, active ? "1" : "0"};
}

bool IsFileName(const std::string& name)
{
    // The parameter has to be unsigned: as a signed char, a byte from 0x80 up would be negative
    // and pass for a control character.
    const auto isControl = [](unsigned char c) { return c < ' ' || c == 0x7f; };
    return IsSchemeName(name) && std::none_of(name.begin(), name.end(), isControl);
}

} // namespace

CPreferenceDlg::CPreferenceDlg(CWnd* parent) : CDialog(Layout(), parent)
{
    DDX_Control(IDC_SCHEME_LIST, schemeList);
    schemeList.OnSelChange([this] { OnSchemeSelChange(); });
    OnClicked(IDC_SAVE_AS, [this] { OnSaveAs(); });
    OnClicked(IDC_DELETE_SCHEME, [this] { OnDelete(); });
}

void CPreferenceDlg::OnInitDialog()
{
    DRC_REQUIRE(manager);
    FillSchemeList();
    grid = GetDlgItem<CGXPreferencesGrid>(IDC_PREFERENCES_GRID);
    LoadScheme();
}

void CPreferenceDlg::OnOK()
{
    // Text still in an open cell must reach the grid's records before they are read.
    grid->TransferCurrentCell();
    // Without an active scheme file even unchanged values need saving, and SaveScheme then asks
    // for a name.
    const bool needsSaving = grid->IsModified() || manager->GetActiveSchemeFile().empty();
    if (!needsSaving || SaveScheme())
        CDialog::OnOK();
}

void CPreferenceDlg::OnSaveAs()
{
    grid->TransferCurrentCell();
    SaveSchemeAs();
}

void CPreferenceDlg::OnDelete()
{
    if (schemeList.GetCurSel() == CB_ERR)
        return;
    std::error_code error;
    // A file that is already gone is no error for remove, so its entry can still be deleted. On a
    // real error the manager and the list stay as they are.
    std::filesystem::remove(NativePath(manager->GetSchemeFilePath(GetSelectedScheme())), error);
    if (error)
        return ReportWriteError();

    manager->SetActiveScheme("");
    FillSchemeList();
    // The combo sorts its entries, so entry 0 is the first in that order. Activate also refills
    // the list, which selects the entry.
    if (schemeList.GetCount() > 0)
        Activate(schemeList.GetLBText(0));
    LoadScheme();
}

void CPreferenceDlg::OnSchemeSelChange()
{
    const std::string name = GetSelectedScheme();
    if (name.empty())
        return;
    Activate(name);
    // The name is compared because Activate's result does not tell enough: it is also false when
    // just the old file's mark could not be written, and by then the new scheme is active. If the
    // new file itself failed, the grid keeps what it shows.
    if (manager->GetActiveSchemeName() == name)
        LoadScheme();
}

void CPreferenceDlg::FillSchemeList()
{
    const CWaitCursor waiting;
    schemeList.ResetContent();
    for (const std::string& name : manager->GetSchemeNames())
        schemeList.AddString(name);
    // Without a match the index is CB_ERR, which leaves nothing selected.
    schemeList.SetCurSel(schemeList.FindStringExact(manager->GetActiveSchemeName()));
    // The last remaining scheme cannot be deleted.
    GetDlgItem(IDC_DELETE_SCHEME)->EnableWindow(schemeList.GetCount() > 1);
}

void CPreferenceDlg::LoadScheme()
{
    grid->Clear();
    storedTexts.clear();
    for (const PreferenceGroup& group : GetPreferenceGroups())
    {
        for (const Preference& preference : group.preferences)
        {
            storedTexts.push_back(ReadStoredText(*manager, group, preference));
            grid->AddValue(MakeValue(*manager, group, preference, storedTexts.back()));
        }
    }
    grid->Rebuild(180, 180, 30, 10);
}

std::vector<ProfileEntry> CPreferenceDlg::GetShownEntries() const
{
    std::vector<ProfileEntry> entries;
    auto stored = storedTexts.begin();
    for (const PreferenceGroup& group : GetPreferenceGroups())
    {
        for (const Preference& preference : group.preferences)
        {
            const CGXPreferencesGrid::Shown shown = grid->GetValue(group.label, preference.label);
            if (group.hasAutoKeys)
                entries.push_back({group.section, preference.GetAutoKey(), shown.isAuto ? "1" : "0"});
            // The grid rounds to two decimals, so writing its text for an untouched row would lose
            // digits: a shown 0.12 may stand for 0.1234.
            entries.push_back(
                {group.section, preference.key, shown.edited ? ToStoredText(shown.text, preference.unit) : *stored});
            // Advances for edited rows too; otherwise the rows after them would be given a
            // neighbour's text.
            ++stored;
        }
    }
    return entries;
}

std::optional<std::string> CPreferenceDlg::AskForNewName() const
{
    CSetNameDlg dialog;
    // A refused name opens the same dialog again, until a name is free or the user cancels.
    while (dialog.DoModal() == IDOK)
    {
        if (IsFreeName(dialog.GetName()))
            return dialog.GetName();
    }
    return std::nullopt;
}

// The file system is asked, not the list: it may ignore case, and the file may be newer than the list.
bool CPreferenceDlg::IsFreeName(const std::string& name) const
{
    return IsFileName(name) && !GetFileAttributes(manager->GetSchemeFilePath(name));
}

bool CPreferenceDlg::SaveScheme()
{
    const std::string& file = manager->GetActiveSchemeFile();
    return file.empty() ? SaveSchemeAs() : Write(GetShownEntries(), file);
}

// A cancelled name prompt counts as success, so Apply then closes the dialog with nothing written.
bool CPreferenceDlg::SaveSchemeAs()
{
    const std::optional<std::string> name = AskForNewName();
    return !name || Activate(*name, GetShownEntries());
}

bool CPreferenceDlg::Activate(const std::string& name, const std::vector<ProfileEntry>& entries)
{
    std::vector<ProfileEntry> marked{ActiveMark(true)};
    marked.insert(marked.end(), entries.begin(), entries.end());
    const std::string path = manager->GetSchemeFilePath(name);
    const std::string previous = manager->GetActiveSchemeFile();

    // The new file goes first: if it cannot be written, the manager and the old file's mark stay
    // as they were.
    bool written = Write(marked, path);
    if (written)
    {
        manager->SetActiveScheme(name);
        // With equal paths this would turn the mark just written back to 0. A previous file that
        // no longer exists is left alone, so a deleted scheme does not come back.
        if (previous != path && FileExists(previous))
            written = Write({ActiveMark(false)}, previous);
    }
    // Needed after a failure as well: it puts the selection back on the scheme that is still
    // active.
    FillSchemeList();
    return written;
}

bool CPreferenceDlg::Write(const std::vector<ProfileEntry>& entries, const std::string& path)
{
    const bool written = WritePrivateProfileStrings(entries, path);
    if (!written)
        ReportWriteError();
    return written;
}

void CPreferenceDlg::ReportWriteError()
{
    MessageBox(this, "Cannot save preference scheme (file write error)!", "Error", MB_OK | MB_ICONHAND);
}
