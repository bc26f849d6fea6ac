#pragma once

#include "drc/rules/Rule.h"
#include "ui/editors/DisplayUnits.h"
#include "ui/editors/RulePropDlg.h"
#include "ui/grids/ParamGrid.h"

#include <array>
#include <vector>

struct ShownParam
{
    eRuleParam id;
    const char* name;
    DisplayUnit unit;
};

constexpr ShownParam kShownKneeFrequency{PARAM_KNEE_FREQUENCY, "Knee Frequency", kShownInGigahertz};

// What the parameter grid of one kind of rule shows.
struct ParamSheet
{
    int nameWidth = 0;
    std::vector<ShownParam> params;
};

// Shows a rule's parameters in a grid. OK stores them as they are shown, and leaves none of them automatic.
class CDRCRuleParamDlg : public CDRCRulePropDlg
{
public:
    enum eControl
    {
        IDC_PARAM_GRID = 1055
    };

protected:
    CDRCRuleParamDlg(DialogTemplate layout, ParamSheet sheet, CWnd* parent);

    // A rule without parameters leaves the dialog as its template has it.
    void OnInitDialog() override;
    void OnOK() override;

private:
    void FillParamGrid(const CDRCRule& wrapper);
    double GetAutoValue(const ShownParam& param) const;

    ParamSheet sheet;
    // In the units in which they are shown.
    std::array<double, PARAM_COUNT> values{};
};

class CDRCRuleProp_TWCrossArea : public CDRCRuleParamDlg
{
public:
    explicit CDRCRuleProp_TWCrossArea(CWnd* parent = nullptr);
};

class CDRCRuleProp_TWCommonMode : public CDRCRuleParamDlg
{
public:
    explicit CDRCRuleProp_TWCommonMode(CWnd* parent = nullptr);
};
