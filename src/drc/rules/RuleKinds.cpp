/*
 * Holds the constant tables that describe each kind of rule and the formulas for automatic
 * parameters. A type leads to its RuleKind by position, and the kind leads to its parameters
 * through a span over one of the arrays. The lookups return pointers into these static tables,
 * which stay valid for the whole run. The define functions share one signature so that the tables
 * can point to them, and those that depend on frequency go through WavelengthFraction.
 */
#include "drc/rules/RuleKinds.h"

#include <algorithm>
#include <cmath>

namespace
{

// The order of the rows is the slot order that CDRCRule::SetParams relies on. Bits and record keys
// are also used to read stored rules, so changing one changes what existing records mean. Bits
// must be unique within a table.
constexpr RuleParam kCrossAreaParams[] = {
    {PARAM_KNEE_FREQUENCY, 0x20, nullptr, "KF", "KneeFrequency"},
    {PARAM_ANTI_PAD_SIZE, 0x40, DefineAntiPadSize, "AP", "AntiPadSize"},
    {PARAM_GAP_WIDTH, 0x80, DefineVoidSize, "GW", "GapWidth"},
    {PARAM_VOID_SIZE, 0x100, DefineVoidSize, "VS", "VoidSize"},
    {PARAM_REF_LENGTH, 0x200, DefineRefLength, "MRL", "RefLength"},
    {PARAM_OBSTACLE_SIZE, 0x400, DefineObstacleSize, "OSZ", "ObstacleSize"},
};

// The bits do not follow the slot order here: the last two rows have 0x100 and then 0x80.
constexpr RuleParam kPropRefParams[] = {
    {PARAM_KNEE_FREQUENCY, 0x10, nullptr, "KF", "KneeFrequency"},
    {PARAM_ANTI_PAD_SIZE, 0x20, DefineAntiPadSize, "AP", "AntiPadSize"},
    {PARAM_REF_LENGTH, 0x40, DefineRefLength, "MRL", "RefLength"},
    {PARAM_BYPASS_SEARCH_DIST, 0x100, DefineBypassSearchDist, "BSD", "BypassSearchDist"},
    {PARAM_REF_CURRENT, 0x80, DefineRefCurrent, "RCA", "RefCurrent"},
};

// There is no knee frequency in this kind, so GetParam passes 0 to these functions, which ignore
// it.
constexpr RuleParam kCommonModeParams[] = {
    {PARAM_MAX_LENGTH_DIFFERENCE_RATIO, 0x10, DefineMaxLengthDifferenceRatio, "DR", "MaxLengthDifferenceRatio"},
    {PARAM_MAX_LENGTH_SUM_RATIO, 0x20, DefineMaxLengthSumRatio, "SR", "MaxLengthSumRatio"},
};

constexpr RuleParam kDiffPropRefParams[] = {
    {PARAM_KNEE_FREQUENCY, 0x10, nullptr, "KF", "KneeFrequency"},
    {PARAM_REF_CURRENT, 0x20, DefineRefCurrent, "RCA", "RefCurrent"},
    {PARAM_BYPASS_SEARCH_DIST, 0x40, DefineDiffBypassSearchDist, "BSD", "BypassSearchDist"},
};

constexpr char kBuiltIn[] = "Tarnwell_built-in";

// The row for a type must stand at index type - 1, as GetRuleKind does not compare the type field.
constexpr RuleKind kKinds[kRuleKindCount] = {
    {DRCRULE_CROSS_AREA, DRCGROUP_SIMPLE_GEOMETRY, "Cross Area", kBuiltIn, "Cross Area", kCrossAreaParams},
    {DRCRULE_PROPER_REFERENCE, DRCGROUP_PLANE, "Proper Reference", kBuiltIn, "Proper Reference", kPropRefParams, true},
    {DRCRULE_DIFF_COMMON_MODE, DRCGROUP_DIFFERENTIAL_NET, "Common Mode", kBuiltIn, "Diff Net Common Mode",
     kCommonModeParams},
    {DRCRULE_DIFF_PROPER_REFERENCE, DRCGROUP_DIFFERENTIAL_NET, "Diff. Net Proper Reference", kBuiltIn,
     "Diff Net Proper Reference", kDiffPropRefParams, true},
    {DRCRULE_CUSTOM_FILE, DRCGROUP_CUSTOM, "OD Custom File", "Ondrel", "", {}},
};

double WavelengthFraction(double frequency, double fraction, double cap)
{
    constexpr double kSpeedOfLight = 3e8;
    // The test avoids a division by zero and also turns NaN into 0. With a fraction and a cap of
    // 0.05, 1 GHz gives 0.3 m * 0.05 = 0.015 m, while 100 MHz would give 0.15 m and is cut to 0.05
    // m.
    return frequency > 0 ? std::min(kSpeedOfLight / frequency * fraction, cap) : 0;
}

} // namespace

bool RuleParam::IsUsable(double value) const
{
    // NaN fails the first comparison, as do 0 and negative values. The current is a fraction, so 1
    // is its upper limit; 1.5 is refused there but accepted for other parameters.
    return value > 0 && (id == PARAM_REF_CURRENT ? value <= 1 : std::isfinite(value));
}

const RuleParam* RuleKind::FindParam(eRuleParam id) const
{
    const auto found = std::ranges::find(params, id, &RuleParam::id);
    return found == params.end() ? nullptr : &*found;
}

const RuleParam* FindSchemeParam(std::string_view section, std::string_view key)
{
    for (const RuleKind& kind : kKinds)
    {
        const auto found = std::ranges::find(kind.params, key, &RuleParam::schemeKey);
        // Section and key must both match, because several kinds use the same key, for example
        // KneeFrequency.
        if (kind.schemeSection == section && found != kind.params.end())
            return &*found;
    }
    return nullptr;
}

const RuleKind* FindRuleKind(int type)
{
    // The check to use for numbers from records or rules; GetRuleKind indexes the table directly
    // and needs a valid type.
    return type >= 1 && type <= kRuleKindCount ? &GetRuleKind(static_cast<eDRCRuleType>(type)) : nullptr;
}

const RuleKind& GetRuleKind(eDRCRuleType type)
{
    return kKinds[type - 1];
}

double DefineVoidSize(double kneeFrequency)
{
    return WavelengthFraction(kneeFrequency, 0.05, 0.05);
}

double DefineObstacleSize(double kneeFrequency)
{
    return WavelengthFraction(kneeFrequency, 0.03, 0.05);
}

double DefineAntiPadSize(double kneeFrequency)
{
    return WavelengthFraction(kneeFrequency, 0.01, 0.02);
}

double DefineRefLength(double kneeFrequency)
{
    return WavelengthFraction(kneeFrequency, 0.005, 0.03);
}

double DefineBypassSearchDist(double kneeFrequency)
{
    return WavelengthFraction(kneeFrequency, 0.05, 0.03);
}

double DefineDiffBypassSearchDist(double kneeFrequency)
{
    // Differs from DefineBypassSearchDist only in the cap. At 600 MHz the fraction is 0.5 m * 0.05
    // = 0.025 m, which stands there but is cut to 0.02 m here.
    return WavelengthFraction(kneeFrequency, 0.05, 0.02);
}

double DefineMaxLengthDifferenceRatio(double)
{
    return 0.1;
}

double DefineMaxLengthSumRatio(double)
{
    return 0.3;
}

double DefineRefCurrent(double)
{
    // Within the range above 0 and up to 1 that IsUsable demands of this parameter.
    return 0.15;
}
