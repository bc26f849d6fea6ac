#pragma once

#include "drc/rules/RuleKinds.h"
#include "drc/settings/Schemes.h"
#include "host/RuleHandles.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class iDRCSettings;
struct CDRCRuleUserData;

// The values of the active preference scheme that no new rule takes, since a rule cannot hold them.
std::vector<SchemeKey> FindUnusableSchemeValues(const iDRCSettings& settings);

// A rule of any kind with its parameters. Like a handle it owns nothing, and `const` is not about the rule.
// An invalid wrapper answers with nothing and changes nothing.
class CDRCRule
{
public:
    CDRCRule() = default;
    // Invalid when the rule lacks the attribute in which its kind keeps its parameters.
    explicit CDRCRule(const ODB_DRCRule& rule) { Attach(rule); }

    // An enabled rule whose parameters are 0 and not automatic. Without a name it gets the default one, which counts
    // the rules of its kind.
    static CDRCRule Create(eDRCRuleType type, const std::optional<std::string>& name = std::nullopt);

    void Attach(const ODB_DRCRule& newRule);
    bool IsValid() const { return rule && attribute; }
    void Invalidate() { *this = {}; }

    const ODB_DRCRule& GetRule() const { return rule; }
    const char* GetName() const { return rule.GetNamePtr(); }
    int GetUserFlags() const { return rule.GetUserFlags(); }
    void SetUserFlags(int flags) const { rule.SetUserFlags(flags); }

    // The parameters of the rule's kind, in the order of their slots.
    std::span<const RuleParam> GetParamTable() const;

    // Until the rule is resolved, every read of an automatic parameter works it out anew and stores it.
    double GetParam(eRuleParam id) const;
    void SetParam(eRuleParam id, double value) const;
    // One value for each slot.
    void SetParams(std::span<const double> values) const;
    bool IsAuto(eRuleParam id) const;
    void SetAuto(eRuleParam id, bool automatic) const;
    // Every parameter, and whether it is automatic, from the active preference scheme. A value there that the rule
    // cannot hold is passed over for the built-in one; the keys of those are returned.
    std::vector<SchemeKey> SetDefaults(const iDRCSettings& settings) const;

    // Freezes the automatic values until ClearResolved.
    void ResolveAutoParams() const;
    void ClearResolved() const;

protected:
    const ODB_DRCAttribute& GetAttribute() const { return attribute; }
    // Null for an invalid wrapper and for a custom-file rule.
    CDRCRuleUserData* GetUserData() const;

private:
    const RuleParam* FindParam(eRuleParam id) const;

    ODB_DRCRule rule;
    ODB_DRCAttribute attribute;
};
