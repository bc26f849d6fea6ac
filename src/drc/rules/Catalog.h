#pragma once

#include "drc/rules/RuleKinds.h"
#include "host/Ranges.h"

// The fixed list of what the module can check: the groups, and under them a template for each kind of rule.
// Walk it with All<CDRCRuleGroup>(), All<CDRCRuleTemplate>(), TemplatesOf(group) and RulesOf(ruleTemplate).

// The check box that the tree shows. Whether a rule runs does not depend on it.
enum eCatalogState
{
    CATALOG_NONE = 1,
    CATALOG_ENABLED = 2,
    CATALOG_DISABLED = 3
};

struct CatalogEntry
{
    int index = 0;
    eCatalogState state = CATALOG_NONE;
};

class CDRCCatalogItem
{
public:
    bool IsValid() const { return entry != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const CDRCCatalogItem&) const = default;
    void Reset() { entry = nullptr; }

    // -1 for a null handle.
    int GetIndex() const { return entry ? entry->index : -1; }
    eCatalogState GetState() const { return entry ? entry->state : CATALOG_NONE; }
    void SetEnabled(bool enabled) const;

protected:
    // An index outside the table makes the handle null.
    bool MoveTo(std::span<CatalogEntry> table, int index);

private:
    CatalogEntry* entry = nullptr;
};

class CDRCRuleTemplate;

class CDRCRuleGroup : public CDRCCatalogItem
{
public:
    CDRCRuleGroup() = default;
    explicit CDRCRuleGroup(eDRCRuleGroup group);

    bool GetNext();
    bool GetNextTemplate(CDRCRuleTemplate& ruleTemplate) const;
    const char* GetName() const;
};

class CDRCRuleTemplate : public CDRCCatalogItem
{
public:
    CDRCRuleTemplate() = default;
    explicit CDRCRuleTemplate(eDRCRuleType type);

    bool GetNext();
    // A rule of an unknown type makes the handle null.
    bool SetFromRule(const ODB_DRCRule& rule);

    // -1 for a null handle.
    int GetRuleType() const { return IsValid() ? GetIndex() + 1 : -1; }
    const char* GetName() const;
    const char* GetFamilyName() const;
    CDRCRuleGroup GetGroup() const;

    bool GetNextRule(ODB_DRCRule& rule) const;
    ODB_DRCRule CreateRule() const;
};

inline auto TemplatesOf(const CDRCRuleGroup& group)
{
    return Walk(group, &CDRCRuleGroup::GetNextTemplate);
}

// Each enables all its entries.
void InitRuleGroups();
void InitRuleTemplates();
