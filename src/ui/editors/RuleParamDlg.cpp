/*
 * Shows the parameters listed in a ParamSheet in a grid and writes them back to the rule on OK.
 * The array values, indexed by parameter, lies between the two and holds shown units:
 * FillParamGrid converts from stored units on the way in, OnOK on the way out. The grid edits the
 * array directly and calls GetAutoValue for automatic values, so the rule stays unchanged by
 * typing until OK.
 */
#include "ui/editors/RuleParamDlg.h"

#include "system/String.h"
#include "ui/grids/NotifyGrid.h"

#include <cmath>

namespace
{

constexpr int kValueWidth = 60;
constexpr int kUnitsWidth = 26;

double RoundToThousandths(double value)
{
    // For values from zero up this rounds to the nearest: 1.2346 becomes 1235.1, is cut to 1235
    // and gives 1.235.
    return std::trunc(value * 1000 + 0.5) * 0.001;
}

// The grid on the left, and the two buttons above one another in the bottom right corner.
DialogTemplate GridWithButtons(const char* caption, CSize size, CSize grid, int okTop, int cancelTop)
{
    // A button 50 wide plus a margin of 7: at a width of 274 the buttons start at 217, right of a
    // grid that ends at 207.
    const int buttonLeft = size.cx - 57;
    return {caption,
            size,
            {GridControl<CGXParamGrid>(CDRCRuleParamDlg::IDC_PARAM_GRID, {7, 7, grid.cx, grid.cy}),
             {IDOK, CONTROL_DEFAULT_BUTTON, "OK", {buttonLeft, okTop, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {buttonLeft, cancelTop, 50, 14}}}};
}

ParamSheet CrossAreaSheet()
{
    return {180,
            {kShownKneeFrequency,
             {PARAM_ANTI_PAD_SIZE, "Pin/via max. distance (anti-pad size)", kShownInMillimeters},
             {PARAM_REF_LENGTH, "Minimum reference path length", kShownInMillimeters},
             {PARAM_VOID_SIZE, "Maximal void size", kShownInMillimeters},
             {PARAM_OBSTACLE_SIZE, "Void obstacle size", kShownInMillimeters},
             {PARAM_GAP_WIDTH, "Maximal gap size", kShownInMillimeters}}};
}

ParamSheet CommonModeSheet()
{
    return {240,
            {{PARAM_MAX_LENGTH_DIFFERENCE_RATIO, "Maximal difference of uncoupled segments ratio", kShownInPercent},
             // "summ" as the grid has always read.
             {PARAM_MAX_LENGTH_SUM_RATIO, "Maximal summ of uncoupled segments ratio", kShownInPercent}}};
}

} // namespace

CDRCRuleParamDlg::CDRCRuleParamDlg(DialogTemplate layout, ParamSheet sheet, CWnd* parent)
    : CDRCRulePropDlg(std::move(layout), parent), sheet(std::move(sheet))
{}

void CDRCRuleParamDlg::OnInitDialog()
{
    const CDRCRule wrapper(rule);
    if (!wrapper.IsValid())
        return;
    wrapper.ClearResolved();
    FillParamGrid(wrapper);
    SetWindowText(Format("Properties of the rule \"%s\"", rule.GetNamePtr()));
}

void CDRCRuleParamDlg::OnOK()
{
    // A cell still being edited may not have reached the array, so it is transferred before the
    // loop reads it.
    GetDlgItem<CGXParamGrid>(IDC_PARAM_GRID)->TransferCurrentCell();
    if (const CDRCRule wrapper(rule); wrapper.IsValid())
    {
        for (const ShownParam& param : sheet.params)
        {
            // A knee frequency shown as 2.5 GHz is stored as 2.5e9.
            wrapper.SetParam(param.id, values[param.id] * param.unit.storedPerShown);
            wrapper.SetAuto(param.id, false);
        }
    }
    CDialog::OnOK();
}

void CDRCRuleParamDlg::FillParamGrid(const CDRCRule& wrapper)
{
    CGXParamGrid& grid = *GetDlgItem<CGXParamGrid>(IDC_PARAM_GRID);
    for (const ShownParam& param : sheet.params)
    {
        values[param.id] = wrapper.GetParam(param.id) * param.unit.shownPerStored;
        // The grid keeps the address of the array's element, which holds because the array is a
        // member of fixed size. The lambda copies the parameter, since the loop's reference ends
        // with the loop.
        grid.AddParam({.name = param.name,
                       .units = param.unit.text,
                       .target = &values[param.id],
                       .drivesAuto = param.id == PARAM_KNEE_FREQUENCY,
                       .autoValue = [this, param] { return GetAutoValue(param); },
                       .isAuto = wrapper.IsAuto(param.id)});
    }
    grid.Rebuild(sheet.nameWidth, kValueWidth, kUnitsWidth);
}

// Lengths follow the knee frequency that is shown, which the rule does not have yet.
double CDRCRuleParamDlg::GetAutoValue(const ShownParam& param) const
{
    const auto define = FindRuleKind(rule.GetRuleType())->FindParam(param.id)->define;
    const double kneeFrequency = values[PARAM_KNEE_FREQUENCY] * kShownKneeFrequency.unit.storedPerShown;
    // A parameter with no define function takes the rule's own knee frequency; the others are
    // computed from the shown one, turned back into hertz.
    const double stored = define ? define(kneeFrequency) : rule.DefineRuleKneeFrequency_i();
    // Rounding comes after the conversion, so it applies to what the user sees: 0.0012346 m is
    // offered as 1.235 mm.
    return RoundToThousandths(stored * param.unit.shownPerStored);
}

CDRCRuleProp_TWCrossArea::CDRCRuleProp_TWCrossArea(CWnd* parent)
    : CDRCRuleParamDlg(GridWithButtons("Cross Area Parameters", {274, 87}, {200, 73}, 49, 66), CrossAreaSheet(), parent)
{}

// Cancel ends 7 units above the bottom edge in both dialogs: 26 + 14 = 40 of 47 here, 66 + 14 = 80
// of 87 above.
CDRCRuleProp_TWCommonMode::CDRCRuleProp_TWCommonMode(CWnd* parent)
    : CDRCRuleParamDlg(GridWithButtons("Common Mode Parameters", {310, 47}, {240, 34}, 10, 26), CommonModeSheet(),
                       parent)
{}
