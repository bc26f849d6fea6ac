/*
 * Compares the uncoupled lengths of the two branches of a differential pair with their coupled
 * length. One walk per branch, both from the same pair of pins, adds up the trace lengths, and the
 * two results are then set against the limits read by ReadParameters. The walks share one set of
 * visited ports, so the second does not take a port that the first has used.
 */
#include "verify/pairs/CommonModeVerifier.h"

#include "verify/Route.h"
#include "verify/pairs/BranchWalk.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

namespace
{

// In metres.
struct BranchLengths
{
    double coupled = 0;
    double uncoupled = 0;
};

// An uncoupled stretch counts once the walk meets a coupled trace or a differential pin after it.
class MeasuringWalk final : public BranchWalk
{
public:
    using BranchWalk::BranchWalk;

    BranchLengths GetLengths() const { return lengths; }

private:
    // Each trace is passed through, coupled or not, so the walk covers whatever it can reach on
    // the branch.
    bool MeetTrace(const FlaggedTrace& reached) override
    {
        const bool isCoupled = reached.trace.GetDifferentialTrace().IsValid();
        (isCoupled ? lengths.coupled : pending) += GetTraceLength(reached.trace);
        if (isCoupled)
            CountPending();
        return true;
    }

    bool MeetPin(const ODB_DRCPin& pin) override
    {
        if (pin.GetDiffPinPair())
            CountPending();
        return true;
    }

    // Moves the waiting length into the total and sets it back to zero. For 2 mm uncoupled, 10 mm
    // coupled and then 3 mm uncoupled to a dead end, the result is 10 coupled and 2 uncoupled: the
    // last 3 stay in `pending` and are dropped.
    void CountPending() { lengths.uncoupled += std::exchange(pending, 0); }

    BranchLengths lengths;
    double pending = 0;
};

eDiffBranch BranchOf(const ODB_DRCPin& pin)
{
    return pin.GetNet().GetDiffNetBranch();
}

// A pair of branches may meet at several pairs of pins. The walks start from the pair whose component and pins come
// first by name, so that the lengths do not depend on the order in which the board lists its components.
const PinPair& FindStartPair(std::span<const PinPair> pinPairs)
{
    // The list must not be empty, and the result refers into it. Names compare as text, so pin
    // "10" comes before pin "9". Taking the smaller and the larger pin name makes the order within
    // a pair irrelevant.
    return *std::ranges::min_element(pinPairs, {}, [](const PinPair& pins) {
        const std::string_view a = pins[0].GetNamePtr();
        const std::string_view b = pins[1].GetNamePtr();
        return std::tuple(std::string_view(pins[0].GetComp().GetNamePtr()), std::min(a, b), std::max(a, b));
    });
}

BranchLengths MeasureBranch(const ODB_DRCNetGraph& graph, const ODB_DRCPin& pin, VisitedPorts& visited)
{
    // Marking the ports of the start pin first keeps the walk from crossing that pin. All its
    // nodes are starting points already.
    for (ODB_DRCNetGraphPort port : PortsOf(graph.GetEdge(pin)))
        visited.Put(port);
    MeasuringWalk walk(graph, BranchOf(pin), visited);
    walk.WalkFrom(StepsAtPin(graph, pin));
    return walk.GetLengths();
}

} // namespace

CDiffNetCommonModeVerifier::eValidation CDiffNetCommonModeVerifier::Validate()
{
    ValidatePairs({.supplyNets = 5, .electricalNets = 25, .looseNets = 50, .classes = 100});
    return VALIDATION_COMPLETE;
}

void CDiffNetCommonModeVerifier::Check()
{
    ReadParameters();
    CheckEachPair(std::bind_front(&CDiffNetCommonModeVerifier::CheckAssociatedNet, this));
}

void CDiffNetCommonModeVerifier::ReadParameters()
{
    const auto resolved = ResolveParameters();
    maxDifferenceRatio = GetWrapper().GetMaxLengthDifferenceRatio();
    maxSumRatio = GetWrapper().GetMaxLengthSumRatio();
}

bool CDiffNetCommonModeVerifier::CheckAssociatedNet(const RuleNet& subject) const
{
    const ODB_DRCAssNet pair = subject.net.GetAssNet();
    SetPercent(10);
    const ODB_DRCNetGraph graph = BuildTraceModel(pair);
    if (!graph)
        return false;

    SetPercent(30);
    const std::vector<PinPair> pinPairs = GetPinPairs(pair);
    SetPercent(40);
    if (pinPairs.empty())
        return false;
    const PinPair& start = FindStartPair(pinPairs);
    if (BranchOf(start[0]) == BranchOf(start[1]))
        return false;

    VisitedPorts visited;
    const BranchLengths first = MeasureBranch(graph, start[0], visited);
    // Besides leaving out a pair without coupling, this keeps the sum of the coupled lengths above
    // zero for the divisions below.
    if (first.coupled == 0)
        return false;
    SetPercent(60);
    const BranchLengths second = MeasureBranch(graph, start[1], visited);
    SetPercent(80);

    const double coupledLength = first.coupled + second.coupled;
    // With 40 mm coupled on each branch and 3 and 5 mm uncoupled, the difference ratio is 2 / 80 =
    // 0.025, and the sum ratio below is 8 / 80 * 0.5 = 0.05. Both findings can be reported for one
    // pair.
    if (std::abs(second.uncoupled - first.uncoupled) / coupledLength > maxDifferenceRatio)
        ReportCommonModeRisk(subject);
    if ((second.uncoupled + first.uncoupled) / coupledLength * 0.5 > maxSumRatio)
        ReportUncoupledLength(subject);
    return true;
}

void CDiffNetCommonModeVerifier::ReportCommonModeRisk(const RuleNet& subject) const
{
    Report(MakeError(DRCERR_COMMON_MODE, "High risk of common mode presence", subject));
}

void CDiffNetCommonModeVerifier::ReportUncoupledLength(const RuleNet& subject) const
{
    Report(MakeError(DRCERR_UNCOUPLED_LENGTH, "Total length of uncoupled segments is too large", subject));
}
