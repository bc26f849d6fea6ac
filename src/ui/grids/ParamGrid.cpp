/*
 * Edits doubles in place through the pointer that each row carries. AddParam has to collect the
 * rows before Rebuild, which sizes the grid by the params array; grid row 1 is params[0], as row 0
 * is the header. Typing a value or clicking the auto box writes the target at once, and a row that
 * drives others then has the remaining automatic rows worked out again.
 */
#include "ui/grids/ParamGrid.h"

#include "system/String.h"
#include "ui/grids/NotifyGrid.h"

namespace
{

constexpr int kAutoWidth = 30;

} // namespace

void CGXParamGrid::AddParam(ParamRow param)
{
    param.savedValue = *param.target;
    params.Add(std::move(param));
}

void CGXParamGrid::Rebuild(int nameWidth, int valueWidth, int unitsWidth)
{
    SetUpColumns(*this, {{},
                         {"Parameter name", nameWidth},
                         {"Value", valueWidth},
                         {"units", unitsWidth},
                         {.header = "auto", .width = kAutoWidth, .centred = true}});
    HideCol(0);
    FitColToText(COLUMN_NAME);
    FitColToText(COLUMN_UNITS);

    SetRowCount(static_cast<ROWCOL>(params.GetCount()));
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
    {
        const ParamRow& param = ParamOf(row);
        SetStyle(row, COLUMN_NAME, LabelCell(param.name, kLabelInterior));
        ShowValue(row);
        SetStyle(row, COLUMN_UNITS, LabelCell(param.units, kLabelInterior));
        SetStyle(row, COLUMN_AUTO, param.autoValue ? CheckBoxCell(param.isAuto) : LabelCell("", kLabelInterior));
    }
}

bool CGXParamGrid::OnStartEditing(ROWCOL row, ROWCOL col)
{
    // Typing over an automatic value makes it the user's, so the box is cleared first; otherwise
    // the next RecomputeAutoRows would overwrite what was typed.
    if (col == COLUMN_VALUE && IsAuto(row))
        SetValue(row, COLUMN_AUTO, kUnchecked);
    return true;
}

void CGXParamGrid::OnEndEditing(ROWCOL row, ROWCOL col)
{
    if (col != COLUMN_VALUE)
        return;
    ParamRow& param = ParamOf(row);
    *param.target = param.savedValue = ParseDouble(GetValue(row, COLUMN_VALUE));
    ShowValue(row);
    if (param.drivesAuto)
        RecomputeAutoRows(row);
}

void CGXParamGrid::OnClickedButtonRowCol(ROWCOL row, ROWCOL col)
{
    ParamRow& param = ParamOf(row);
    if (col != COLUMN_AUTO || !param.autoValue)
        return;

    const double before = *param.target;
    // The box is read in its new state. If the target was 5 when the box got ticked, 5 goes to
    // savedValue and the automatic value replaces it; clearing the box brings 5 back.
    if (IsAuto(row))
        param.savedValue = before;
    *param.target = IsAuto(row) ? param.autoValue() : param.savedValue;
    ShowValue(row);
    if (param.drivesAuto && *param.target != before)
        RecomputeAutoRows(row);
}

void CGXParamGrid::ShowValue(ROWCOL row)
{
    SetValue(row, COLUMN_VALUE, Format("%.13g", *ParamOf(row).target));
}

void CGXParamGrid::RecomputeAutoRows(ROWCOL drivingRow)
{
    for (ROWCOL row = 1; row <= GetRowCount(); ++row)
    {
        const ParamRow& param = ParamOf(row);
        // The row that set off the pass keeps its value, even if it is automatic itself.
        if (row == drivingRow || !param.autoValue || !IsAuto(row))
            continue;
        *param.target = param.autoValue();
        ShowValue(row);
    }
}
