/*
 * Gives the rules on differential pairs their common validation and their loop over the pairs.
 * Both go first through the nets of the rule itself and then through those of each enabled class,
 * with an empty class handle standing for the rule's own nets. Validation reports nets that do not
 * form whole differential pairs, while the check loads the paths of a pair before handing it to
 * the rule.
 */
#include "verify/pairs/PairVerifier.h"

#include "host/Ranges.h"

#include <algorithm>

namespace
{

std::string DescribeNotDifferential(const char* name, const ODB_DRCNetClass& netClass)
{
    // The class is named when there is one: net "CLK" gives 'Electrical net "CLK" is not
    // differential' for the rule's own nets, and the longer text for those of a class.
    return netClass ? Format("Electrical net \"%s\" from class \"%s\" is not differential", name, netClass.GetNamePtr())
                    : Format("Electrical net \"%s\" is not differential", name);
}

std::string DescribeIncomplete(const char* name, const ODB_DRCNetClass& netClass)
{
    return netClass ? Format("Electrical net \"%s\" from class \"%s\" is incomplete", name, netClass.GetNamePtr())
                    : Format("Electrical net \"%s\" is incomplete", name);
}

std::string DescribeLoose(const char* name, const ODB_DRCNetClass& netClass)
{
    return netClass ? Format("Electrical net \"%s\" from class \"%s\" is not part of electrical net", name,
                             netClass.GetNamePtr())
                    : Format("Electrical net \"%s\" is not part of electrical net", name);
}

bool HasPaths(const ODB_DRCAssNet& pair)
{
    // One net with a path is enough, so a partly routed pair is still checked.
    return std::ranges::any_of(NetsOf(pair), [](const ODB_DRCNet& net) { return net.GetPathCount() > 0; });
}

} // namespace

void CDiffNetVerifier::ValidatePairs(const ValidationPercents& percents) const
{
    for (const ODB_DRCNet& net : GetEnabledNets())
        if (net.IsPowerSupply())
            ReportPowerSupply({net});
    SetPercent(percents.supplyNets);

    const AssociatedNets nets = GetHostRule().SearchAssociatedNets();
    ValidateElectricalNets(nets, {});
    SetPercent(percents.electricalNets);
    ValidateLooseNets(nets, {});
    SetPercent(percents.looseNets);

    const std::vector<ODB_DRCNetClass> classes = GetEnabledClasses();
    int percent = percents.looseNets;
    for (const ODB_DRCNetClass& netClass : classes)
    {
        ValidateClass(netClass);
        // Integer division may leave the progress short of its goal: from 50 to 100 with three
        // classes the step is 16, which shows 66, 82 and 98. Without classes the loop body does
        // not run, so there is no division by zero.
        percent += (percents.classes - percents.looseNets) / static_cast<int>(classes.size());
        SetPercent(percent);
    }
}

void CDiffNetVerifier::ValidateClass(const ODB_DRCNetClass& netClass) const
{
    // Here the supply nets of the class are reported together with the class, unlike the problems
    // from the two calls below.
    for (ODB_DRCNet net : NetsOf(netClass))
        if (net.IsPowerSupply())
            ReportProblem(
                DRCVAL_POWER_SUPPLY_NET,
                Format("Net \"%s\" from class \"%s\" is power-supply", net.GetNamePtr(), netClass.GetNamePtr()),
                {net, netClass});

    const AssociatedNets nets = netClass.SearchAssociatedNets();
    ValidateElectricalNets(nets, netClass);
    ValidateLooseNets(nets, netClass);
}

void CDiffNetVerifier::ValidateElectricalNets(const AssociatedNets& nets, const ODB_DRCNetClass& netClass) const
{
    // A complete electrical net can still fail by not being a differential pair. Incomplete ones
    // are reported as such without that test.
    for (const ODB_DRCAssNet& assNet : nets.found)
        if (!assNet.IsDiffPairAssocNet())
            AddProblem(DRCVAL_NOT_DIFFERENTIAL, DescribeNotDifferential(assNet.GetNamePtr(), netClass),
                       {assNet.GetMainNetByName()});
    for (const ODB_DRCAssNet& assNet : nets.incomplete)
        AddProblem(DRCVAL_ENET_INCOMPLETE, DescribeIncomplete(assNet.GetNamePtr(), netClass),
                   {assNet.GetMainNetByName()});
}

void CDiffNetVerifier::ValidateLooseNets(const AssociatedNets& nets, const ODB_DRCNetClass& netClass) const
{
    for (const ODB_DRCNet& net : nets.loose)
        AddProblem(DRCVAL_ENET_INCOMPLETE, DescribeLoose(net.GetNamePtr(), netClass), {net});
}

void CDiffNetVerifier::CheckEachPair(const NetCheck& check) const
{
    const auto checkRouted = [&](const RuleNet& subject) {
        // The paths are loaded first, and a failure to load them makes the result false. After
        // that a pair without paths gives true without a call to `check`; otherwise the answer of
        // `check` counts.
        return subject.net.LoadNetPath_i() && (!HasPaths(subject.net.GetAssNet()) || check(subject));
    };
    const auto checkAll = [&](const AssociatedNets& nets, const ODB_DRCNetClass& netClass) {
        for (const ODB_DRCAssNet& pair : nets.found)
            CheckOneNet({pair.GetMainNetByName(), netClass}, checkRouted);
    };
    // The class goes along with the net, so that `check` receives both as its subject. The rule's
    // own nets come with an empty class.
    checkAll(GetHostRule().SearchAssociatedNets(), {});
    for (const ODB_DRCNetClass& netClass : GetEnabledClasses())
        checkAll(netClass.SearchAssociatedNets(), netClass);
}

std::vector<ODB_DRCNet> CDiffNetVerifier::GetPositiveNets(const ODB_DRCAssNet& pair)
{
    std::vector<ODB_DRCNet> nets = NetsOf(pair).ToVector();
    // Nets that are not on the positive branch are dropped, which includes those on neither
    // branch.
    std::erase_if(nets, [](const ODB_DRCNet& net) { return net.GetDiffNetBranch() != BRANCH_POSITIVE; });
    return nets;
}

std::vector<PinPair> CDiffNetVerifier::GetPinPairs(const ODB_DRCAssNet& pair)
{
    std::vector<PinPair> pinPairs;
    // Going through the positive nets alone lists a pin pair that spans both branches once instead
    // of twice. Pins without a differential partner are passed over, so the result may be empty.
    for (const ODB_DRCNet& net : GetPositiveNets(pair))
        for (ODB_DRCPin pin : PinsOf(net))
            if (const ODB_DRCDiffPinPair pinPair = pin.GetDiffPinPair())
                pinPairs.push_back(pinPair.GetPins());
    return pinPairs;
}
