/*
 * Keeps the parameters as a flat run of records, each group row directly followed by its
 * parameters, and mirrors them in the grid's rows. Values are added between Clear and Rebuild,
 * which creates the rows. After that, a finished edit is rounded, checked and stored in its
 * record, while the state of an Auto box lives in its cell alone. Collapsing hides rows without
 * removing them, and filler rows at the end make up for the hidden ones.
 */
#include "ui/preferences/PreferencesGrid.h"

#include "system/String.h"
#include "ui/grids/BitmapControls.h"

#include <algorithm>
#include <cmath>

// Rounds for display: "3.14159" becomes "3.14" and "2500000000" becomes "2.50e+09". Plain text
// stays as it is.
void PreferenceValue::ToText()
{
    // Two decimals of a larger number would fill the cell with digits.
    constexpr double kLargestFixed = 1e9;
    if (kind & PREF_INTEGER)
        text = Format("%d", ParseInt(text));
    else if (const double value = ParseDouble(text); kind & PREF_REAL)
        text = Format(std::fabs(value) < kLargestFixed ? "%.2f" : "%.2e", value);
}

bool PreferenceValue::IsAccepted() const
{
    return (kind & PREF_INTEGER) || !(kind & PREF_REAL) || !accepts || accepts(ParseDouble(text));
}

CGXPreferencesGrid::CGXPreferencesGrid()
{
    // The grid is its own owner, so clicks on its buttons come back to OnGridButtonClicked.
    SetOwner(*this);
    RegisterCollapseControls(*this, BITMAP_PLUS, BITMAP_MINUS);
}

void CGXPreferencesGrid::Clear()
{
    SetRowCount(0);
    records.clear();
    modified = false;
}

void CGXPreferencesGrid::AddValue(const PreferenceValue& value)
{
    if (value.label.empty() || value.groupLabel.empty())
        return;

    // Parameter rows carry the group's label too, but the group row stands before them, so the
    // first match is the group row.
    auto group = std::find_if(records.begin(), records.end(),
                              [&](const PreferenceRow& record) { return record.value.groupLabel == value.groupLabel; });
    if (group == records.end())
        group = records.insert(group, {.isGroup = true, .value = {.groupLabel = value.groupLabel}});
    // Counted before the insertion, which may invalidate the iterator. In a group that has two
    // parameters the place is 3, just past the last one.
    const int place = ++group->paramCount;
    records.insert(group + place, {.value = value})->value.ToText();
}

void CGXPreferencesGrid::Rebuild(int nameWidth, int valueWidth, int unitsWidth, int leastVisibleRows)
{
    modified = false;
    minVisibleRows = leastVisibleRows;
    SetUpColumns(*this, {{},
                         {"", 20},
                         {"Group/Parameter", nameWidth},
                         {"Value", valueWidth},
                         {"Units", unitsWidth},
                         {"Auto", 30, true}});
    HideCol(0);
    FitColToText(COLUMN_LABEL);

    // There must be enough fillers for the case that all groups are collapsed: 6 groups with 27
    // parameters and a minimum of 10 give 33 records and 4 fillers.
    const auto groupCount = std::ranges::count(records, true, &PreferenceRow::isGroup);
    SetRowCount(static_cast<ROWCOL>(std::ssize(records) + std::max<long>(minVisibleRows - groupCount, 0)));
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
    {
        // Blanks the whole row first, since the fill methods below set only some of its columns.
        FillEmptyRow(row);
        if (const PreferenceRow* record = GetRecord(row))
            record->isGroup ? FillGroupRow(row, *record) : FillParameterRow(row, record->value);
    }
    UpdateFillerRows();
}

void CGXPreferencesGrid::FillEmptyRow(ROWCOL row)
{
    for (ROWCOL col = COLUMN_BUTTON; col <= COLUMN_AUTO; ++col)
        SetStyle(row, col, LabelCell(""));
}

void CGXPreferencesGrid::FillGroupRow(ROWCOL row, const PreferenceRow& group)
{
    SetStyle(row, COLUMN_BUTTON, {.control = CollapseControl(group.collapsed)});
    SetStyle(row, COLUMN_LABEL, LabelCell(group.value.groupLabel, kLabelInterior));
}

void CGXPreferencesGrid::FillParameterRow(ROWCOL row, const PreferenceValue& value)
{
    SetStyle(row, COLUMN_LABEL, LabelCell(value.label));
    SetStyle(row, COLUMN_VALUE, {.value = value.text});
    SetStyle(row, COLUMN_UNITS, LabelCell(value.units, value.units.empty() ? kLabelInterior : kWhite));

    const bool hasAuto = value.kind & PreferenceValue::PREF_HAS_AUTO;
    CGXStyle box = CheckBoxCell(hasAuto && (value.kind & PreferenceValue::PREF_AUTO));
    box.enabled = hasAuto;
    box.readOnly = !hasAuto;
    box.interior = hasAuto ? kWhite : kLabelInterior;
    SetStyle(row, COLUMN_AUTO, box);
}

void CGXPreferencesGrid::UpdateFillerRows()
{
    const auto isVisible = [](const PreferenceRow& record) { return record.isGroup || !record.collapsed; };
    // With a minimum of 10 and 4 fillers, 8 visible records leave two fillers shown, as the count
    // reaches 9 and 10, and hide the other two at 11 and 12.
    auto visibleRows = std::count_if(records.begin(), records.end(), isVisible);
    for (auto row = static_cast<ROWCOL>(records.size()) + 1; row <= GetRowCount(); ++row)
        HideRows(row, row, ++visibleRows > minVisibleRows);
}

CGXPreferencesGrid::PreferenceRow* CGXPreferencesGrid::GetRecord(ROWCOL row)
{
    return row >= 1 && row <= std::ssize(records) ? &records[row - 1] : nullptr;
}

CGXPreferencesGrid::Shown CGXPreferencesGrid::GetValue(const std::string& groupLabel, const std::string& label) const
{
    for (ROWCOL row = 1; row <= std::ssize(records); ++row)
    {
        // The text is taken from the record and not from the cell, which may hold input that has
        // not been checked yet.
        const PreferenceRow& record = records[row - 1];
        if (!record.isGroup && record.value.groupLabel == groupLabel && record.value.label == label)
            return {record.value.text, GetStyle(row, COLUMN_AUTO).IsChecked(), record.edited};
    }
    return {};
}

bool CGXPreferencesGrid::OnGridButtonClicked(CGXNotifyGrid&, ROWCOL row, ROWCOL col)
{
    if (col != COLUMN_BUTTON)
        return true;
    const PreferenceRow* group = GetRecord(row);
    if (!group || !group->isGroup)
        return false;

    const bool collapsed = !group->collapsed;
    // A group is created together with its first parameter, so there is at least one row to hide
    // or show.
    const ROWCOL lastRow = row + group->paramCount;
    for (ROWCOL each = row; each <= lastRow; ++each)
        GetRecord(each)->collapsed = collapsed;
    HideRows(row + 1, lastRow, collapsed);
    SetControl(row, COLUMN_BUTTON, CollapseControl(collapsed));
    UpdateFillerRows();
    return true;
}

bool CGXPreferencesGrid::OnStartEditing(ROWCOL, ROWCOL col)
{
    // Set as soon as an edit begins, even if the text ends up the same.
    modified |= col == COLUMN_VALUE;
    return true;
}

void CGXPreferencesGrid::OnEndEditing(ROWCOL row, ROWCOL col)
{
    PreferenceRow* record = GetRecord(row);
    // Leaving a cell unchanged must not set the edited flag, or the dialog would write the rounded
    // text in place of the stored one.
    if (col != COLUMN_VALUE || !record || record->isGroup || GetValue(row, col) == record->value.text)
        return;

    PreferenceValue typed = record->value;
    typed.text = GetValue(row, col);
    // Rounding comes before the check, so a typed 0.004 is tested as 0.00, the number that would
    // be kept.
    typed.ToText();
    if (typed.IsAccepted())
    {
        record->value.text = typed.text;
        record->edited = true;
        SetValue(row, COLUMN_AUTO, kUnchecked);
    }
    // Runs in both cases: an accepted value appears in its standard form, and a refused one gives
    // way to the previous text.
    SetValue(row, col, record->value.text);
}

void CGXPreferencesGrid::OnClickedButtonRowCol(ROWCOL, ROWCOL col)
{
    // The record's edited flag is left alone, so a click on an Auto box does not cause the value
    // itself to be rewritten from its rounded text.
    modified |= col == COLUMN_AUTO;
}
