/*
 * Answers which nets and classes a rule lists, which rules list a given net or class, and what
 * follows from that for electrical nets and the knee frequency. The handle methods for nets and
 * for classes pass through the same templates and differ only in the member pointer to the list.
 * Queries about the effect of a rule first build a set of nets from these lists and then work on
 * that set.
 */
#include "boarddb/handles/Access.h"

#include <algorithm>
#include <unordered_map>

// Which nets and classes a rule covers.

using namespace boarddb;

namespace
{

constexpr double kDefaultKneeFrequency = 1e9;

// Steps to the next rule in rule order whose list contains the member, enabled or not. If rules 1
// and 3 of three list a net, an empty handle moves to 1, then to 3, and then becomes empty again.
template <class T>
bool StepToRuleListing(const T* member, Members<T> Rule::*list, ODB_DRCRule& handle)
{
    const LinkedSet<Rule>& rules = Read(Read(member).store).ruleOrder;
    Rule* rule = rules.Next(Find<Rule>(handle));
    while (rule && !(rule->*list).Contains(member))
        rule = rules.Next(rule);
    return MoveTo(handle, rule);
}

// A rule keeps its nets and its classes alike, so one listing serves both. A stale rule lists nothing and takes no
// change.
template <class T>
class RuleListing
{
public:
    RuleListing(const ODB_DRCRule& handle, Members<T> Rule::*list) : rule(Find<Rule>(handle)), list(list) {}

    template <class Handle>
    bool Step(Handle& member) const
    {
        // The qualification is needed because this method's own name hides the free function.
        return boarddb::Step<T>(member, Read(rule).*list);
    }

    long GetCount() const { return (Read(rule).*list).GetCount(); }

    template <class Handle>
    void Include(const Handle& member) const
    {
        // A member that is listed already keeps its place and its state, so including a disabled
        // one again does not enable it.
        if (rule)
            (rule->*list).Add(Find<T>(member));
    }

    template <class Handle>
    void Exclude(const Handle& member) const
    {
        // Exclude, unlike the inherited Remove, also drops the disabled mark, so a member that is
        // included again later starts enabled.
        if (rule)
            (rule->*list).Exclude(Find<T>(member));
    }

    template <class Handle>
    bool IsEnabled(const Handle& member) const
    {
        return (Read(rule).*list).IsEnabled(Find<T>(member));
    }

    template <class Handle>
    void Enable(const Handle& member, bool enabled) const
    {
        if (rule)
            (rule->*list).Enable(Find<T>(member), enabled);
    }

private:
    Rule* rule;
    Members<T> Rule::*list;
};

RuleListing<Net> ListedNets(const ODB_DRCRule& rule)
{
    return {rule, &Rule::nets};
}

RuleListing<NetClass> ListedClasses(const ODB_DRCRule& rule)
{
    return {rule, &Rule::netClasses};
}

LinkedSet<Net> EnabledNets(const Rule& rule)
{
    LinkedSet<Net> nets;
    for (Net* net : rule.nets)
        if (rule.nets.IsEnabled(net))
            nets.Add(net);
    return nets;
}

// Directly listed nets come first, then those of enabled classes, without duplicates. A net that
// is disabled by itself still counts if an enabled class contains it: with A enabled, B disabled
// and a class of B and C, the result is A, B, C.
LinkedSet<Net> ActiveNets(const Rule& rule)
{
    LinkedSet<Net> nets = EnabledNets(rule);
    for (const NetClass* netClass : rule.netClasses)
        if (rule.netClasses.IsEnabled(netClass))
            for (Net* net : netClass->nets)
                nets.Add(net);
    return nets;
}

// No net is loose, since one that the board joins to no other is an electrical net by itself.
AssociatedNets SortByElectricalNet(const LinkedSet<Net>& nets)
{
    LinkedSet<AssNet> assNets;
    std::unordered_map<const AssNet*, long> memberCounts;
    for (const Net* net : nets)
    {
        assNets.Add(net->assNet);
        ++memberCounts[net->assNet];
    }

    AssociatedNets sorted;
    // An electrical net is found only when all its nets are in the set; with two of three it is
    // incomplete. Looping over the linked set keeps the order of first appearance, which the hash
    // map would not.
    for (AssNet* assNet : assNets)
        (memberCounts[assNet] == assNet->nets.GetCount() ? sorted.found : sorted.incomplete).Add(ODB_DRCAssNet(assNet));
    return sorted;
}

} // namespace

bool ODB_DRCNet::GetNextRule(ODB_DRCRule& rule) const
{
    return StepToRuleListing(Find<Net>(*this), &Rule::nets, rule);
}

bool ODB_DRCNetClass::GetNextRule(ODB_DRCRule& rule) const
{
    return StepToRuleListing(Find<NetClass>(*this), &Rule::netClasses, rule);
}

AssociatedNets ODB_DRCNetClass::SearchAssociatedNets() const
{
    return SortByElectricalNet(Read<NetClass>(*this).nets);
}

bool ODB_DRCRule::GetNextNet(ODB_DRCNet& net) const
{
    return ListedNets(*this).Step(net);
}

long ODB_DRCRule::GetNetCount() const
{
    return ListedNets(*this).GetCount();
}

void ODB_DRCRule::IncludeNet(const ODB_DRCNet& net) const
{
    ListedNets(*this).Include(net);
}

void ODB_DRCRule::ExcludeNet(const ODB_DRCNet& net) const
{
    ListedNets(*this).Exclude(net);
}

bool ODB_DRCRule::IsNetEnabled(const ODB_DRCNet& net) const
{
    return ListedNets(*this).IsEnabled(net);
}

void ODB_DRCRule::EnableNet(const ODB_DRCNet& net, bool enabled) const
{
    ListedNets(*this).Enable(net, enabled);
}

bool ODB_DRCRule::GetNextNetClass(ODB_DRCNetClass& netClass) const
{
    return ListedClasses(*this).Step(netClass);
}

long ODB_DRCRule::GetNetClassCount() const
{
    return ListedClasses(*this).GetCount();
}

void ODB_DRCRule::IncludeNetClass(const ODB_DRCNetClass& netClass) const
{
    ListedClasses(*this).Include(netClass);
}

void ODB_DRCRule::ExcludeNetClass(const ODB_DRCNetClass& netClass) const
{
    ListedClasses(*this).Exclude(netClass);
}

bool ODB_DRCRule::IsNetClassEnabled(const ODB_DRCNetClass& netClass) const
{
    return ListedClasses(*this).IsEnabled(netClass);
}

void ODB_DRCRule::EnableNetClass(const ODB_DRCNetClass& netClass, bool enabled) const
{
    ListedClasses(*this).Enable(netClass, enabled);
}

SCC_Array<ODB_DRCNet> ODB_DRCRule::CreateRuleActiveNetsList() const
{
    SCC_Array<ODB_DRCNet> nets;
    for (Net* net : ActiveNets(Read<Rule>(*this)))
        nets.Add(ODB_DRCNet(net));
    return nets;
}

AssociatedNets ODB_DRCRule::SearchAssociatedNets() const
{
    // Only nets that are listed directly and enabled count here; those that come in through a
    // class do not.
    return SortByElectricalNet(EnabledNets(Read<Rule>(*this)));
}

// Takes the highest value among the active nets: 2e8 and 5e8 give 5e8. The default applies when
// there are no nets or none has a positive value.
double ODB_DRCRule::DefineRuleKneeFrequency_i() const
{
    double highest = 0;
    for (const Net* net : ActiveNets(Read<Rule>(*this)))
        highest = std::max(highest, net->source->kneeFrequency);
    return highest > 0 ? highest : kDefaultKneeFrequency;
}
