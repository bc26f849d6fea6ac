/*
 * Gives each kind of rule a typed wrapper over a generic rule handle. The template fixes the kind:
 * its constructor takes in a rule of that kind alone, and Create makes one and attaches it. The
 * classes below add named getters, which pass the matching parameter to GetParam of the base. They
 * hold no fields of their own, so the values stay with the rule.
 */
#pragma once

#include "drc/rules/PinRefRule.h"
#include "drc/rules/Rule.h"

#include <string>

// The wrappers of the kinds of rule, one for each.

template <eDRCRuleType Type, class Base = CDRCRule>
class CDRCRuleOfKind : public Base
{
public:
    // Used both to test a given rule and to make a new one, so the two cannot disagree.
    static constexpr eDRCRuleType kType = Type;

    // Starts without a rule; Create can supply one later.
    CDRCRuleOfKind() = default;
    // Invalid for a rule of another kind.
    explicit CDRCRuleOfKind(const ODB_DRCRule& rule) : Base(rule.GetRuleType() == kType ? rule : ODB_DRCRule()) {}

    // Makes a new rule, and holds it.
    void Create() { this->Attach(CDRCRule::Create(kType).GetRule()); }
};

// The getters make no check of the rule here, so find out first whether the wrapper is valid: one
// built from a Proper Reference rule, for example, holds an empty handle.
class CDRCRuleCrossArea : public CDRCRuleOfKind<DRCRULE_CROSS_AREA>
{
public:
    using CDRCRuleOfKind::CDRCRuleOfKind;

    double GetKneeFrequency() const { return GetParam(PARAM_KNEE_FREQUENCY); }
    double GetAntiPadSize() const { return GetParam(PARAM_ANTI_PAD_SIZE); }
    double GetGapWidth() const { return GetParam(PARAM_GAP_WIDTH); }
    double GetVoidSize() const { return GetParam(PARAM_VOID_SIZE); }
    double GetRefLength() const { return GetParam(PARAM_REF_LENGTH); }
    double GetObstacleSize() const { return GetParam(PARAM_OBSTACLE_SIZE); }
};

// Built on CDRCPinRefRule in place of the plain CDRCRule, as is the differential kind below.
class CDRCRulePropRef : public CDRCRuleOfKind<DRCRULE_PROPER_REFERENCE, CDRCPinRefRule>
{
public:
    using CDRCRuleOfKind::CDRCRuleOfKind;

    double GetKneeFrequency() const { return GetParam(PARAM_KNEE_FREQUENCY); }
    double GetAntiPadSize() const { return GetParam(PARAM_ANTI_PAD_SIZE); }
    double GetRefLength() const { return GetParam(PARAM_REF_LENGTH); }
    double GetBypassSearchDist() const { return GetParam(PARAM_BYPASS_SEARCH_DIST); }
    double GetRefCurrent() const { return GetParam(PARAM_REF_CURRENT); }
};

class CDRCRuleCommonMode : public CDRCRuleOfKind<DRCRULE_DIFF_COMMON_MODE>
{
public:
    using CDRCRuleOfKind::CDRCRuleOfKind;

    double GetMaxLengthDifferenceRatio() const { return GetParam(PARAM_MAX_LENGTH_DIFFERENCE_RATIO); }
    double GetMaxLengthSumRatio() const { return GetParam(PARAM_MAX_LENGTH_SUM_RATIO); }
};

class CDRCRuleDiffPropRef : public CDRCRuleOfKind<DRCRULE_DIFF_PROPER_REFERENCE, CDRCPinRefRule>
{
public:
    using CDRCRuleOfKind::CDRCRuleOfKind;

    double GetKneeFrequency() const { return GetParam(PARAM_KNEE_FREQUENCY); }
    double GetRefCurrent() const { return GetParam(PARAM_REF_CURRENT); }
    double GetBypassSearchDist() const { return GetParam(PARAM_BYPASS_SEARCH_DIST); }
};

class CDRCRuleCustomFile : public CDRCRuleOfKind<DRCRULE_CUSTOM_FILE>
{
public:
    using CDRCRuleOfKind::CDRCRuleOfKind;

    // Kept as the text of the rule's attribute, not as a numeric parameter like the values of the
    // other kinds.
    std::string GetFileName() const { return GetAttribute().GetValue(); }
    // Const because the wrapper stays the same; what changes is the rule it refers to.
    void SetFileName(const std::string& fileName) const { GetAttribute().SetValue(fileName); }
};
