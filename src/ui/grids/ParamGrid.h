#pragma once

#include "grid/GridWnd.h"
#include "power/system/scc/SCC_Array_Inline.h"

#include <functional>
#include <string>

// Gives a parameter's automatic value, in the units of its row.
using ParamAutoValueFn = std::function<double()>;

struct ParamRow
{
    std::string name;
    std::string units;
    // The dialog's variable, which the grid edits in place.
    double* target = nullptr;
    // The last value that the user gave.
    double savedValue = 0;
    // The automatic values of the other rows are derived from this one.
    bool drivesAuto = false;
    // Empty for a parameter that has no automatic value.
    ParamAutoValueFn autoValue;
    // How the auto box starts.
    bool isAuto = false;
};

// The numeric parameters of a rule, each with a box that switches between its automatic value and the user's.
class CGXParamGrid : public CGXGridWnd
{
public:
    static constexpr const char* kClassName = "CGXParamGrid";

    enum eColumn : ROWCOL
    {
        COLUMN_NAME = 1,
        COLUMN_VALUE,
        COLUMN_UNITS,
        COLUMN_AUTO
    };

    // The row's saved value starts as that of its target.
    void AddParam(ParamRow param);
    // Shows the parameters that were added.
    void Rebuild(int nameWidth, int valueWidth, int unitsWidth);

protected:
    bool OnStartEditing(ROWCOL row, ROWCOL col) override;
    void OnEndEditing(ROWCOL row, ROWCOL col) override;
    void OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;

private:
    ParamRow& ParamOf(ROWCOL row) { return params[row - 1]; }
    bool IsAuto(ROWCOL row) const { return GetStyle(row, COLUMN_AUTO).IsChecked(); }
    void ShowValue(ROWCOL row);
    void RecomputeAutoRows(ROWCOL drivingRow);

    SCC_Array<ParamRow> params;
};
