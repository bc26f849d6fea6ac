#pragma once

#include "drc/rules/Catalog.h"
#include "host/RuleHandles.h"
#include "window/controls/TreeCtrl.h"

enum eRuleTreeItemKind
{
    RTI_NONE = 0,
    // The Group/Template hierarchy.
    RTI_GROUP = 1,
    RTI_TEMPLATE = 2,
    RTI_RULE = 3,
    RTI_RULE_NET = 4,
    RTI_RULE_CLASS = 5,
    RTI_RULE_CLASS_NET = 6,
    // Findings, in both hierarchies.
    RTI_RESULT = 7,
    RTI_RESULT_CLASS = 8,
    RTI_RESULT_NET = 9,
    RTI_RESULT_CLASS_NET = 10,
    // The Class/Net hierarchy.
    RTI_CLASS = 11,
    RTI_CLASS_NET = 12,
    RTI_NET = 13,
    RTI_NET_RULE = 14,
    RTI_CLASS_NET_RULE = 16
};

// What an item of the rule tree stands for. Its handles are its identity, so a rule's net in one hierarchy is the
// net's rule in the other.
struct RuleTreeItem
{
    // Each gives the record of a child: this one with one more handle, and without an item.
    RuleTreeItem With(eRuleTreeItemKind childKind, const CDRCRuleGroup& childGroup) const;
    RuleTreeItem With(eRuleTreeItemKind childKind, const CDRCRuleTemplate& childTemplate) const;
    RuleTreeItem With(eRuleTreeItemKind childKind, const ODB_DRCRule& childRule) const;
    RuleTreeItem With(eRuleTreeItemKind childKind, const ODB_DRCNetClass& childClass) const;
    RuleTreeItem With(eRuleTreeItemKind childKind, const ODB_DRCNet& childNet) const;

    static RuleTreeItem Of(const ODB_DRCRule& rule);
    static RuleTreeItem Of(const ODB_DRCError& error);
    static RuleTreeItem Of(const ODB_DRCValidationError& error);

    bool IsResult() const { return kind >= RTI_RESULT && kind <= RTI_RESULT_CLASS_NET; }
    std::string GetLabel() const;

    // A record that names a rule also names its template, and one that names a template its group.
    CDRCRuleGroup group;
    CDRCRuleTemplate ruleTemplate;
    ODB_DRCRule rule;
    ODB_DRCNetClass netClass;
    ODB_DRCNet net;
    ODB_DRCValidationError validationError;
    ODB_DRCError error;
    // Null until the record is inserted.
    HTREEITEM item = nullptr;
    eRuleTreeItemKind kind = RTI_NONE;
};
