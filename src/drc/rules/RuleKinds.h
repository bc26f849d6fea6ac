#pragma once

#include <span>
#include <string>
#include <string_view>

// What each kind of rule is made of. The wrappers, the records and the dialogs all go by these tables.

enum eDRCRuleType : int
{
    DRCRULE_CROSS_AREA = 1,
    DRCRULE_PROPER_REFERENCE = 2,
    DRCRULE_DIFF_COMMON_MODE = 3,
    DRCRULE_DIFF_PROPER_REFERENCE = 4,
    DRCRULE_CUSTOM_FILE = 5
};

enum eDRCRuleGroup : int
{
    DRCGROUP_SIMPLE_GEOMETRY = 0,
    DRCGROUP_PLANE = 1,
    DRCGROUP_DIFFERENTIAL_NET = 2,
    DRCGROUP_CUSTOM = 3
};

// The frequency is in hertz, lengths are in metres, the current and the ratios are fractions.
enum eRuleParam
{
    PARAM_KNEE_FREQUENCY,
    PARAM_ANTI_PAD_SIZE,
    PARAM_GAP_WIDTH,
    PARAM_VOID_SIZE,
    PARAM_REF_LENGTH,
    PARAM_OBSTACLE_SIZE,
    PARAM_BYPASS_SEARCH_DIST,
    PARAM_REF_CURRENT,
    PARAM_MAX_LENGTH_DIFFERENCE_RATIO,
    PARAM_MAX_LENGTH_SUM_RATIO,
    PARAM_COUNT
};

struct RuleParam
{
    eRuleParam id;
    // In the rule's user flags.
    int autoBit;
    // The automatic value at a knee frequency. Null for the knee frequency itself, which comes from the rule's nets.
    double (*define)(double kneeFrequency);
    const char* recordKey;
    const char* schemeKey;

    std::string GetSchemeAutoKey() const { return std::string(schemeKey) + "Auto"; }
    // What a rule can hold. A stored rule with any other value, and a scheme that gives one, are passed over.
    bool IsUsable(double value) const;
};

struct RuleKind
{
    eDRCRuleType type;
    eDRCRuleGroup group;
    const char* name;
    const char* familyName;
    const char* schemeSection;
    // In the order of their slots.
    std::span<const RuleParam> params;
    bool hasPinRefs = false;

    // Null when the kind has no such parameter.
    const RuleParam* FindParam(eRuleParam id) const;
};

constexpr int kRuleKindCount = 5;

// The parameter that a scheme keeps under the key in a kind's section; null for none.
const RuleParam* FindSchemeParam(std::string_view section, std::string_view key);

// Null for a type that names no kind.
const RuleKind* FindRuleKind(int type);
const RuleKind& GetRuleKind(eDRCRuleType type);

// Fractions of the wavelength at the knee frequency, each with a cap; 0 without a frequency.
double DefineVoidSize(double kneeFrequency);
double DefineObstacleSize(double kneeFrequency);
double DefineAntiPadSize(double kneeFrequency);
double DefineRefLength(double kneeFrequency);
double DefineBypassSearchDist(double kneeFrequency);
double DefineDiffBypassSearchDist(double kneeFrequency);

// The same at every frequency.
double DefineMaxLengthDifferenceRatio(double kneeFrequency = 0);
double DefineMaxLengthSumRatio(double kneeFrequency = 0);
double DefineRefCurrent(double kneeFrequency = 0);
