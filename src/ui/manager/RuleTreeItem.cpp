/*
 * Makes the records of the rule tree and their labels. The With overloads add a handle to a copy
 * of a record, each going through ChildOf, and a rule pulls in its template and that its group.
 * The Of overloads start from a rule or a finding and fill in what it refers to.
 */
#include "ui/manager/RuleTreeItem.h"

namespace
{

template <class Handle>
RuleTreeItem ChildOf(RuleTreeItem record, eRuleTreeItemKind kind, Handle RuleTreeItem::*field, const Handle& handle)
{
    record.*field = handle;
    // The copy still holds the parent's item. Left there, it would make FindParentItem answer with
    // the parent's own parent.
    record.item = nullptr;
    record.kind = kind;
    return record;
}

eRuleTreeItemKind ResultKind(bool hasClass, bool hasNet)
{
    if (hasNet)
        return hasClass ? RTI_RESULT_CLASS_NET : RTI_RESULT_NET;
    return hasClass ? RTI_RESULT_CLASS : RTI_RESULT;
}

template <class Finding>
RuleTreeItem ResultOf(Finding RuleTreeItem::*field, const Finding& finding)
{
    // The kind follows from which handles are valid: a finding with a net but no class becomes
    // RTI_RESULT_NET, and one with neither RTI_RESULT.
    RuleTreeItem owner = RuleTreeItem::Of(finding.GetRule());
    owner.netClass = finding.GetNetClass();
    owner.net = finding.GetNet();
    return ChildOf(owner, ResultKind(owner.netClass.IsValid(), owner.net.IsValid()), field, finding);
}

} // namespace

RuleTreeItem RuleTreeItem::With(eRuleTreeItemKind childKind, const CDRCRuleGroup& childGroup) const
{
    return ChildOf(*this, childKind, &RuleTreeItem::group, childGroup);
}

RuleTreeItem RuleTreeItem::With(eRuleTreeItemKind childKind, const CDRCRuleTemplate& childTemplate) const
{
    return ChildOf(With(childKind, childTemplate.GetGroup()), childKind, &RuleTreeItem::ruleTemplate, childTemplate);
}

RuleTreeItem RuleTreeItem::With(eRuleTreeItemKind childKind, const ODB_DRCRule& childRule) const
{
    CDRCRuleTemplate childTemplate;
    // The template is derived from the rule, so callers cannot pair a rule with a template of
    // their own choosing.
    childTemplate.SetFromRule(childRule);
    return ChildOf(With(childKind, childTemplate), childKind, &RuleTreeItem::rule, childRule);
}

RuleTreeItem RuleTreeItem::With(eRuleTreeItemKind childKind, const ODB_DRCNetClass& childClass) const
{
    return ChildOf(*this, childKind, &RuleTreeItem::netClass, childClass);
}

RuleTreeItem RuleTreeItem::With(eRuleTreeItemKind childKind, const ODB_DRCNet& childNet) const
{
    return ChildOf(*this, childKind, &RuleTreeItem::net, childNet);
}

RuleTreeItem RuleTreeItem::Of(const ODB_DRCRule& rule)
{
    return RuleTreeItem().With(RTI_RULE, rule);
}

RuleTreeItem RuleTreeItem::Of(const ODB_DRCError& error)
{
    return ResultOf(&RuleTreeItem::error, error);
}

RuleTreeItem RuleTreeItem::Of(const ODB_DRCValidationError& error)
{
    return ResultOf(&RuleTreeItem::validationError, error);
}

std::string RuleTreeItem::GetLabel() const
{
    if (IsResult())
        return error ? error.GetNamePtr() : validationError.GetNamePtr();

    switch (kind)
    {
    case RTI_GROUP:
        return group.GetName();
    case RTI_TEMPLATE:
        return ruleTemplate.GetName();
    case RTI_RULE:
    case RTI_NET_RULE:
    case RTI_CLASS_NET_RULE:
        return rule.GetNamePtr();
    case RTI_RULE_CLASS:
    case RTI_CLASS:
        // The prefix tells a class from a net of the same name.
        return std::string("[C] ") + netClass.GetNamePtr();
    default:
        return net.GetNamePtr();
    }
}
