/*
 * Gives typed access to the parameters of a rule. The values live in a CDRCRuleUserData owned by
 * an attribute of the rule, while the automatic marks are bits in the rule's user flags. The
 * parameter table of the rule's kind ties an id to its bit, its scheme key and the function that
 * works it out. Until ResolveAutoParams has frozen them, automatic values are computed on reading;
 * ClearResolved lifts the freeze. Create and SetDefaults provide the starting values.
 */
#include "drc/rules/Rule.h"

#include "drc/rules/RuleUserData.h"
#include "drc/settings/Schemes.h"
#include "host/Manager.h"
#include "host/Ranges.h"
#include "system/Assert.h"
#include "system/String.h"

#include <vector>

namespace
{

// Create and Attach must agree on this name, or a freshly created rule would yield an invalid
// wrapper.
const char* GetAttributeName(int type)
{
    return type == DRCRULE_CUSTOM_FILE ? "AttributeName_RuleFileName" : "AttributeName_RuleUserData";
}

struct SchemeValue
{
    double value = 0;
    bool passedOver = false;
};

// A rule that held a value that a stored rule cannot would judge otherwise once it has been saved and read back.
SchemeValue ReadSchemeValue(const iDRCSettings& settings, const char* section, const RuleParam& param)
{
    // A key for which the settings give nothing counts as 0, which is not usable, so it too is
    // replaced by the built-in value and reported.
    const double value = settings.GetDouble(section, param.schemeKey).value_or(0);
    if (param.IsUsable(value))
        return {value};
    return {ParseDouble(FindDefaultSetting(section, param.schemeKey).value_or("")), true};
}

int CountRules(eDRCRuleType type)
{
    int count = 0;
    for (const ODB_DRCRule& rule : All<ODB_DRCRule>())
        count += rule.GetRuleType() == type;
    return count;
}

} // namespace

// The type must be one of the known kinds, since GetRuleKind does not check it. The attribute and
// its data have to be in place before the wrapper is built at the end, because Attach looks for
// them.
CDRCRule CDRCRule::Create(eDRCRuleType type, const std::optional<std::string>& name)
{
    const ODB_DRCRule rule = ODB_DRCRule::Create();
    rule.SetRuleType(type);
    rule.Enable(true);
    rule.SetName(name ? *name : Format("%s (%d)", GetRuleKind(type).name, CountRules(type) + 1));

    const ODB_DRCAttribute attribute = ODB_DRCAttribute::Create(GetAttributeName(type));
    rule.Include(attribute);
    if (type != DRCRULE_CUSTOM_FILE)
        attribute.SetUserData(std::make_unique<CDRCRuleUserData>());
    return CDRCRule(rule);
}

void CDRCRule::Attach(const ODB_DRCRule& newRule)
{
    rule = newRule;
    attribute = rule.GetAttribute(GetAttributeName(rule.GetRuleType()));
    // GetUserData reads the attribute, so that must be set first. A custom-file rule needs only
    // the attribute; the other kinds also need the data in it.
    if (rule.GetRuleType() == DRCRULE_CUSTOM_FILE ? !attribute : !GetUserData())
        Invalidate();
}

std::span<const RuleParam> CDRCRule::GetParamTable() const
{
    const RuleKind* kind = FindRuleKind(rule.GetRuleType());
    return kind && GetUserData() ? kind->params : std::span<const RuleParam>();
}

double CDRCRule::GetParam(eRuleParam id) const
{
    const RuleParam* param = FindParam(id);
    if (!param)
        return 0;
    CDRCRuleUserData& data = *GetUserData();
    // Most parameters derive from the knee frequency, which is read by a nested call and so is
    // brought up to date first if it is automatic. The nesting ends there, as the knee frequency
    // has no define function. With a knee frequency of 1 GHz, an automatic void size becomes 3e8 /
    // 1e9 * 0.05 = 0.015 m.
    if (HasUserFlags(rule, param->autoBit) && !data.resolved)
        data.values[id] =
            param->define ? param->define(GetParam(PARAM_KNEE_FREQUENCY)) : rule.DefineRuleKneeFrequency_i();
    return data.values[id];
}

// The value is stored unchecked; callers test IsUsable first where it matters. If the parameter is
// automatic and not resolved, the next read replaces the value.
void CDRCRule::SetParam(eRuleParam id, double value) const
{
    if (FindParam(id))
        GetUserData()->values[id] = value;
}

void CDRCRule::SetParams(std::span<const double> values) const
{
    const std::span<const RuleParam> params = GetParamTable();
    SSM_ASSERT(params.empty() || values.size() == params.size(), "Wrong number of rule parameters");
    // Bounded by both lengths: surplus values are ignored, and slots without a value keep theirs.
    for (std::size_t slot = 0; slot < params.size() && slot < values.size(); ++slot)
        SetParam(params[slot].id, values[slot]);
}

bool CDRCRule::IsAuto(eRuleParam id) const
{
    const RuleParam* param = FindParam(id);
    // The bit has to come from the kind's table, because it differs between kinds: 0x20 is the
    // knee frequency of a cross-area rule but the anti-pad size of a proper-reference rule.
    return param && HasUserFlags(rule, param->autoBit);
}

void CDRCRule::SetAuto(eRuleParam id, bool automatic) const
{
    const RuleParam* param = FindParam(id);
    if (!param)
        return;
    if (automatic)
        RaiseUserFlags(rule, param->autoBit);
    else
        ClearUserFlags(rule, param->autoBit);
}

std::vector<SchemeKey> CDRCRule::SetDefaults(const iDRCSettings& settings) const
{
    std::vector<double> values;
    std::vector<SchemeKey> passedOver;
    for (const RuleParam& param : GetParamTable())
    {
        const char* section = FindRuleKind(rule.GetRuleType())->schemeSection;
        const SchemeValue value = ReadSchemeValue(settings, section, param);
        // Collected in table order, which is the slot order that SetParams expects.
        values.push_back(value.value);
        if (value.passedOver)
            passedOver.push_back({section, param.schemeKey});
        // The mark has its own key, such as KneeFrequencyAuto. A missing one means not automatic.
        SetAuto(param.id, settings.GetInt(section, param.GetSchemeAutoKey()).value_or(0) != 0);
    }
    SetParams(values);
    return passedOver;
}

std::vector<SchemeKey> FindUnusableSchemeValues(const iDRCSettings& settings)
{
    std::vector<SchemeKey> passedOver;
    for (int type = 1; type <= kRuleKindCount; ++type)
    {
        const RuleKind& kind = GetRuleKind(static_cast<eDRCRuleType>(type));
        for (const RuleParam& param : kind.params)
        {
            if (ReadSchemeValue(settings, kind.schemeSection, param).passedOver)
                passedOver.push_back({kind.schemeSection, param.schemeKey});
        }
    }
    return passedOver;
}

void CDRCRule::ResolveAutoParams() const
{
    // Reading an automatic parameter stores it.
    for (const RuleParam& param : GetParamTable())
        GetParam(param.id);
    // Set only after the reads above; once it is true, GetParam returns what is stored and
    // computes nothing.
    if (CDRCRuleUserData* data = GetUserData())
        data->resolved = true;
}

void CDRCRule::ClearResolved() const
{
    if (CDRCRuleUserData* data = GetUserData())
        data->resolved = false;
}

CDRCRuleUserData* CDRCRule::GetUserData() const
{
    return static_cast<CDRCRuleUserData*>(attribute.GetUserData());
}

const RuleParam* CDRCRule::FindParam(eRuleParam id) const
{
    const RuleKind* kind = FindRuleKind(rule.GetRuleType());
    // A result that is not null also proves that the user data exists, so callers dereference
    // GetUserData without a test.
    return kind && GetUserData() ? kind->FindParam(id) : nullptr;
}
