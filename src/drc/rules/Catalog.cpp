/*
 * Keeps the check-box state of the groups and templates in two static tables and lets light
 * handles step through them. A handle is a pointer to a table entry, so all handles to one entry
 * share its state, and two are equal when they point to the same entry. Names, families and group
 * membership are not stored here but looked up in the rule kinds by type. The states stay
 * CATALOG_NONE until the two Init functions have run.
 */
#include "drc/rules/Catalog.h"

#include "drc/rules/Rule.h"

#include <iterator>

namespace
{

constexpr char kUndefined[] = "Undefined";

// Indexed by eDRCRuleGroup, so the order must follow that enum. The length also sets the size of
// the group table.
constexpr const char* kGroupNames[] = {"Simple Geometry Checks", "Plane Checks", "Differential Net Checks",
                                       "Ondrel Custom"};

CatalogEntry groups[std::size(kGroupNames)];
CatalogEntry templates[kRuleKindCount];

void EnableAll(std::span<CatalogEntry> table)
{
    for (CatalogEntry& entry : table)
        entry.state = CATALOG_ENABLED;
}

} // namespace

void CDRCCatalogItem::SetEnabled(bool enabled) const
{
    if (entry)
        entry->state = enabled ? CATALOG_ENABLED : CATALOG_DISABLED;
}

bool CDRCCatalogItem::MoveTo(std::span<CatalogEntry> table, int index)
{
    entry = index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
    // An entry learns its index when a handle first reaches it; GetIndex reads it back from there.
    if (entry)
        entry->index = index;
    return IsValid();
}

CDRCRuleGroup::CDRCRuleGroup(eDRCRuleGroup group)
{
    MoveTo(groups, group);
}

bool CDRCRuleGroup::GetNext()
{
    // A null handle has index -1, so the first step lands on entry 0. The step past the last entry
    // makes the handle null again.
    return MoveTo(groups, GetIndex() + 1);
}

// A group's templates follow one another in the catalogue. A template of another group leads nowhere.
bool CDRCRuleGroup::GetNextTemplate(CDRCRuleTemplate& ruleTemplate) const
{
    // For the differential group, a null template is moved past indexes 0 and 1 to 2. The next
    // call gives 3, and the one after reaches 4, which belongs to another group, so the handle is
    // reset and the walk ends.
    if (!ruleTemplate)
    {
        while (ruleTemplate.GetNext() && ruleTemplate.GetGroup() != *this)
        {}
    }
    else if (ruleTemplate.GetGroup() != *this || !ruleTemplate.GetNext() || ruleTemplate.GetGroup() != *this)
        ruleTemplate.Reset();
    return ruleTemplate.IsValid();
}

const char* CDRCRuleGroup::GetName() const
{
    return IsValid() ? kGroupNames[GetIndex()] : kUndefined;
}

CDRCRuleTemplate::CDRCRuleTemplate(eDRCRuleType type)
{
    // Types count from 1 and table indexes from 0. An unknown type leaves the handle null.
    if (FindRuleKind(type))
        MoveTo(templates, type - 1);
}

bool CDRCRuleTemplate::GetNext()
{
    return MoveTo(templates, GetIndex() + 1);
}

bool CDRCRuleTemplate::SetFromRule(const ODB_DRCRule& rule)
{
    *this = CDRCRuleTemplate(static_cast<eDRCRuleType>(rule.GetRuleType()));
    return IsValid();
}

const char* CDRCRuleTemplate::GetName() const
{
    const RuleKind* kind = FindRuleKind(GetRuleType());
    return kind ? kind->name : kUndefined;
}

const char* CDRCRuleTemplate::GetFamilyName() const
{
    const RuleKind* kind = FindRuleKind(GetRuleType());
    return kind ? kind->familyName : kUndefined;
}

CDRCRuleGroup CDRCRuleTemplate::GetGroup() const
{
    const RuleKind* kind = FindRuleKind(GetRuleType());
    return kind ? CDRCRuleGroup(kind->group) : CDRCRuleGroup();
}

bool CDRCRuleTemplate::GetNextRule(ODB_DRCRule& rule) const
{
    // With a null template no rule matches, so the loop runs on until GetNext fails.
    while (rule.GetNext() && !(IsValid() && rule.GetRuleType() == GetRuleType()))
    {}
    return rule.IsValid();
}

ODB_DRCRule CDRCRuleTemplate::CreateRule() const
{
    const RuleKind* kind = FindRuleKind(GetRuleType());
    // The new rule's parameters are still 0; the preference scheme is not consulted here.
    return kind ? CDRCRule::Create(kind->type).GetRule() : ODB_DRCRule();
}

void InitRuleGroups()
{
    EnableAll(groups);
}

void InitRuleTemplates()
{
    EnableAll(templates);
}
