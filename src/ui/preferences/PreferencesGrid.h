#pragma once

#include "ui/grids/NotifyGrid.h"

#include <functional>
#include <string>
#include <vector>

// One parameter as the grid shows it.
struct PreferenceValue
{
    enum eKind
    {
        PREF_HAS_AUTO = 1,
        PREF_AUTO = 2,
        PREF_INTEGER = 8,
        PREF_REAL = 16
    };

    std::string groupLabel;
    std::string label;
    // A value that is neither an integer nor a real is plain text.
    int kind = 0;
    std::string text;
    std::string units;
    // Whether a real value, in its shown units, may be taken. Any may be while it is empty.
    std::function<bool(double)> accepts;

    // Spells a number's text in its standard form; what does not read as a number becomes 0.
    void ToText();
    bool IsAccepted() const;
};

// Parameters in groups that can be collapsed. It holds labels and texts, and knows nothing of schemes.
class CGXPreferencesGrid : public CGXNotifyGrid, private iGridOwner
{
public:
    static constexpr const char* kClassName = "CGXPreferencesGrid";

    enum eColumn
    {
        COLUMN_BUTTON = 1,
        COLUMN_LABEL = 2,
        COLUMN_VALUE = 3,
        COLUMN_UNITS = 4,
        COLUMN_AUTO = 5
    };

    struct Shown
    {
        std::string text;
        bool isAuto = false;
        // By the user, since the value was added.
        bool edited = false;
    };

    CGXPreferencesGrid();

    void Clear();
    // After the last value of its group. One that lacks a label is ignored.
    void AddValue(const PreferenceValue& value);
    // Shows the values added since Clear. Empty rows make up the least number of visible rows.
    void Rebuild(int nameWidth, int valueWidth, int unitsWidth, int leastVisibleRows);

    using CGXNotifyGrid::GetValue;
    // Empty when there is no such value. A value that the row refuses is never shown.
    Shown GetValue(const std::string& groupLabel, const std::string& label) const;
    // Whether the user has begun an edit or clicked an Auto box since Rebuild.
    bool IsModified() const { return modified; }

private:
    struct PreferenceRow
    {
        bool isGroup = false;
        // Of a parameter row: hidden.
        bool collapsed = false;
        int paramCount = 0;
        PreferenceValue value;
        bool edited = false;
    };

    bool OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col) override;
    bool OnGridDblClk(CGXNotifyGrid&, ROWCOL, ROWCOL) override { return true; }
    bool OnStartEditing(ROWCOL row, ROWCOL col) override;
    void OnEndEditing(ROWCOL row, ROWCOL col) override;
    void OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    bool OnLButtonDblClkRowCol(ROWCOL, ROWCOL) override { return false; }

    void FillEmptyRow(ROWCOL row);
    void FillGroupRow(ROWCOL row, const PreferenceRow& group);
    void FillParameterRow(ROWCOL row, const PreferenceValue& value);
    void UpdateFillerRows();
    // Null for a filler row.
    PreferenceRow* GetRecord(ROWCOL row);

    // Record i is shown in row i + 1.
    std::vector<PreferenceRow> records;
    int minVisibleRows = 0;
    bool modified = false;
};
