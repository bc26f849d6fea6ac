/*
 * Works out whether a rule has been run and with what outcome, for the whole rule, for a net or
 * class under it, and for a net over the store's rules. Each status query feeds finding counts and
 * run states into a fresh Summary and then asks it for one status. Findings outrank a missing run,
 * which outranks a verified state, which outranks a clean one.
 */
#include "boarddb/handles/Access.h"

using namespace boarddb;

namespace
{

// Sums up how rules stand. Findings always show; a clean result never hides that something else was not run.
class Summary
{
public:
    void AddFindings(long errors, long validationErrors)
    {
        // Bits are only ever added, so counting the same finding twice, as a total and again
        // through its net, does no harm.
        findings |= (errors > 0 ? DONE_ERRORS : 0) | (validationErrors > 0 ? DONE_VALIDATION_ERRORS : 0);
    }

    // For something in which the rule has found nothing.
    void AddWithoutFindings(const Rule& rule)
    {
        if (rule.done)
            anyClean = true;
        else if (rule.verified)
            anyOnlyVerified = true;
        else
            anyNotRun = true;
    }

    // The class is the one through which the rule reaches the net, if any.
    void AddNet(const Rule& rule, const Net& net, const NetClass* netClass)
    {
        const long errors = rule.findings[FINDING_ERROR].CountOn(net, netClass);
        const long validationErrors = rule.findings[FINDING_VALIDATION_ERROR].CountOn(net, netClass);
        // A net that is switched off still reports its findings, but it adds no clean or not-run
        // state.
        const bool isChecked = netClass ? rule.netClasses.IsEnabled(netClass) : rule.nets.IsEnabled(&net);
        AddFindings(errors, validationErrors);
        if (isChecked && errors + validationErrors == 0)
            AddWithoutFindings(rule);
    }

    void AddClass(const Rule& rule, const NetClass& netClass)
    {
        for (const Net* net : netClass.nets)
            AddNet(rule, *net, &netClass);
    }

    bool IsEmpty() const { return findings == 0 && !anyClean && !anyOnlyVerified && !anyNotRun; }

    int GetStatus() const
    {
        // With findings present, not-run and verified parts are dropped. One net with errors and
        // one clean net give DONE_ERRORS | DONE_CLEAN.
        if (findings != 0)
            return findings | (anyClean ? DONE_CLEAN : 0);
        if (anyNotRun || IsEmpty())
            return DONE_NOT_RUN;
        return anyOnlyVerified ? DONE_VERIFIED : DONE_CLEAN;
    }

private:
    int findings = 0;
    bool anyClean = false;
    bool anyOnlyVerified = false;
    bool anyNotRun = false;
};

void AddRuleOfNet(Summary& summary, const Rule& rule, const Net& net)
{
    // Findings are added before the test below, so they show even for a rule that is neither
    // enabled nor done.
    summary.AddFindings(rule.findings[FINDING_ERROR].CountOn(net),
                        rule.findings[FINDING_VALIDATION_ERROR].CountOn(net));
    if (!rule.enabled && !rule.done)
        return;
    summary.AddNet(rule, net, nullptr);
    for (const NetClass* netClass : rule.netClasses)
        if (netClass->nets.Contains(&net))
            summary.AddNet(rule, net, netClass);
}

} // namespace

int ODB_DRCRule::GetDoneStatus() const
{
    const Rule& rule = Read<Rule>(*this);
    Summary summary;
    // The totals also cover findings without a net, which the loops below would miss.
    summary.AddFindings(GetErrorCount(), GetValidationErrorCount());
    for (const Net* net : rule.nets)
        summary.AddNet(rule, *net, nullptr);
    for (const NetClass* netClass : rule.netClasses)
        summary.AddClass(rule, *netClass);
    // Nothing was added by nets or findings, so the rule's own flags decide: a done rule without
    // nets comes out as DONE_CLEAN.
    if (summary.IsEmpty())
        summary.AddWithoutFindings(rule);
    return summary.GetStatus();
}

int ODB_DRCRule::GetDoneStatus(const ODB_DRCNet& net) const
{
    return GetDoneStatus(ODB_DRCNetClass(), net);
}

// A class without nets leaves the summary empty, which reads as DONE_NOT_RUN.
int ODB_DRCRule::GetDoneStatus(const ODB_DRCNetClass& netClass) const
{
    Summary summary;
    summary.AddClass(Read<Rule>(*this), Read<NetClass>(netClass));
    return summary.GetStatus();
}

int ODB_DRCRule::GetDoneStatus(const ODB_DRCNetClass& netClass, const ODB_DRCNet& net) const
{
    Summary summary;
    // A null class from Find means that the net is looked up as one listed directly in the rule.
    if (net)
        summary.AddNet(Read<Rule>(*this), Read<Net>(net), Find<NetClass>(netClass));
    return summary.GetStatus();
}

int ODB_DRCNet::GetDoneStatus() const
{
    const Net& net = Read<Net>(*this);
    Summary summary;
    for (const Rule* rule : Read(net.store).ruleOrder)
        AddRuleOfNet(summary, *rule, net);
    return summary.GetStatus();
}

long ODB_DRCNet::GetErrorCount() const
{
    const Net& net = Read<Net>(*this);
    long count = 0;
    for (const Rule* rule : Read(net.store).ruleOrder)
        count += rule->findings[FINDING_ERROR].CountOn(net);
    return count;
}
