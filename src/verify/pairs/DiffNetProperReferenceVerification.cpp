/*
 * Checks that the planes carrying a differential pair's return current are tied together where the
 * pair is not coupled. For each pair, the return currents of its coupled traces are solved first
 * and turned into reference planes on the traces. A PairSweep then yields the uncoupled regions
 * one by one, and in each the planes at the facing trace ends are tested against the supply pins
 * and against one another. The references must be in place before the sweep, because the region
 * checks read them.
 */
#include "verify/pairs/DiffNetProperReferenceVerification.h"

#include "drc/DRCManager.h"
#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>
#include <cmath>

namespace
{

// The findings' texts are stored with them, so "correcttly" stays as it is.
constexpr const char* kPowerPinFault = "Differential power pins are not correcttly bypassed with path references!";
// The spelling tells on which side of the region the plane without a bypass lies.
constexpr const char* kNearPathFault = "Differential path references are not correctly bypassed!";
constexpr const char* kFarPathFault = "Differential path references are not correcttly bypassed!";

SYS_Point EndOf(const FlaggedTrace& trace)
{
    return trace.trace.GetEnd(trace.end);
}

void Append(PlanePoints& points, const PlanePoints& more)
{
    points.insert(points.end(), more.begin(), more.end());
}

// Takes the planes of both traces together, each at the end that faces the region.
PlanePoints CollectReferencePorts(const TracePair& traces)
{
    PlanePoints sites;
    for (const auto& [trace, end] : traces)
        Append(sites, GetReferencePlanes(trace, end));
    return sites;
}

// Magnitudes are added so that currents of opposite sign do not cancel: 0.6, -0.3 and 0.1 give
// 1.0, where a plain sum would give 0.4. The result is the whole against which the share of each
// piece is taken.
double SumOfMagnitudes(const ReturnCurrents& currents)
{
    double sum = 0;
    for (const TracePieceCurrent& piece : currents)
        sum += std::abs(piece.current);
    return sum;
}

} // namespace

CDiffNetProperReferenceVerifier::CDiffNetProperReferenceVerifier(CDRCManager* manager)
    : CDRCVerifierOf(manager), fieldSolver(*manager)
{}

CDiffNetProperReferenceVerifier::eValidation CDiffNetProperReferenceVerifier::Validate()
{
    if (!ValidateBoardAreas())
        return VALIDATION_STOPPED;
    SetPercent(5);
    ValidatePairs({.supplyNets = 10, .electricalNets = 20, .looseNets = 30, .classes = 60});
    SetPercent(60);
    // The supply pins assigned here are those that CollectPowerRefPins later looks up through
    // FindPinRef.
    ReportPinsWithoutReference(GetWrapper().AssignPinRefsFromBoard());
    return VALIDATION_COMPLETE;
}

void CDiffNetProperReferenceVerifier::Check()
{
    ReadParameters();
    // The candidates are gathered once for all pairs, after the search distance has been set. The
    // callback gives the user a chance to cancel meanwhile.
    bypass.CollectCandidates([this] { manager->CheckCancel(); });
    CheckEachPair(std::bind_front(&CDiffNetProperReferenceVerifier::CheckAssociatedNet, this));
}

void CDiffNetProperReferenceVerifier::ReadParameters()
{
    const auto resolved = ResolveParameters();
    refCurrent = GetWrapper().GetRefCurrent();
    bypass.SetSearchDistance(ToUnits(GetWrapper().GetBypassSearchDist()));
}

bool CDiffNetProperReferenceVerifier::CheckAssociatedNet(const RuleNet& subject)
{
    const ODB_DRCAssNet pair = subject.net.GetAssNet();
    SetPercent(5);
    const ODB_DRCNetGraph graph = BuildTraceModel(pair);
    if (!graph)
        return false;
    graph.Dump();
    SetPercent(10);
    // A stretch whose return currents cannot be had keeps references without power ports, which every check of it
    // reports and passes over; the rest of the pair is checked all the same, and the pair is not taken for passed.
    const bool resolved = ResolveReferences(pair);
    SetPercent(50);

    bool metCoupledTraces = false;
    PairSweep sweep(graph, GetPinPairs(pair));
    while (const std::optional<UncoupledRegion> region = sweep.NextRegion())
    {
        // A pair whose regions border on no coupled traces had nothing to compare, so it ends with
        // false even when no fault was reported.
        metCoupledTraces = metCoupledTraces || !region->traces.empty();
        CheckRegion(*region, subject);
    }
    return resolved && metCoupledTraces;
}

// False when the return currents of any stretch could not be had.
bool CDiffNetProperReferenceVerifier::ResolveReferences(const ODB_DRCAssNet& pair)
{
    std::vector<std::array<ODB_DRCTrace, 2>> tracePairs;
    // Starting from the positive nets alone lists a coupled pair once, with the positive trace
    // first.
    for (const ODB_DRCNet& net : GetPositiveNets(pair))
        for (ODB_DRCTrace trace : TracesOf(net))
            if (const ODB_DRCTrace partner = GetSweepPartner(trace))
                tracePairs.push_back({trace, partner});
    // The solver gets the complete list before the first result is asked for in the loop below.
    fieldSolver.SolveAhead(tracePairs);
    bool resolved = true;
    // The call stands before `&& resolved` so that one failure does not short-circuit the
    // remaining trace pairs.
    for (const std::array<ODB_DRCTrace, 2>& traces : tracePairs)
        resolved = ResolveTracePairReferences(traces) && resolved;
    return resolved;
}

bool CDiffNetProperReferenceVerifier::ResolveTracePairReferences(const std::array<ODB_DRCTrace, 2>& traces)
{
    // Both traces are cleared before solving, so that a failed calculation leaves no references
    // from an earlier run behind.
    for (const ODB_DRCTrace& trace : traces)
        ResetReferences(trace);
    const std::optional<std::array<ReturnCurrents, 2>> currents = fieldSolver.CalcDiffPairReturnCurrent(traces);
    if (!currents)
        return false;
    for (const int side : {0, 1})
        AssignPowerPorts(traces[side], (*currents)[side], SumOfMagnitudes((*currents)[side]), ShareByDivision,
                         refCurrent);
    return true;
}

void CDiffNetProperReferenceVerifier::CheckRegion(const UncoupledRegion& region, const RuleNet& subject) const
{
    // Each two trace pairs are compared once, since the inner loop starts behind the outer one.
    // Three trace pairs and one pin pair make three supply checks and three path checks. A region
    // with a single trace pair and no pins needs no check.
    for (auto traces = region.traces.begin(); traces != region.traces.end(); ++traces)
    {
        for (const PinPair& pins : region.pins)
            CheckPowerPinBypass(*traces, pins, subject);
        for (auto others = traces + 1; others != region.traces.end(); ++others)
            CheckPathBypass(*traces, *others, subject);
    }
}

void CDiffNetProperReferenceVerifier::CheckPowerPinBypass(const TracePair& traces, const PinPair& pins,
                                                          const RuleNet& subject) const
{
    // The supply pins of both signal pins are pooled, so a site may be bypassed to those of either
    // one.
    const PowerRefPins supply = CollectPowerRefPins(pins);
    const auto isBypassed = [&](const LayerNetEntry& site) {
        return bypass.IsBypassedToAny(site, supply.high) && bypass.IsBypassedToAny(site, supply.low);
    };
    // Each site needs a bypass to the high and to the low supply, and one site that lacks either
    // is enough for a finding. Without sites nothing is reported here. The finding is placed in
    // the middle of the two trace ends and the two pins.
    if (!std::ranges::all_of(CollectReferencePorts(traces), isBypassed))
        ReportAt(Centroid(EndOf(traces[0]), EndOf(traces[1]), pins[0].GetPosition(), pins[1].GetPosition()),
                 DRCERR_DIFF_POWER_PIN_BYPASS, kPowerPinFault, subject);
}

void CDiffNetProperReferenceVerifier::CheckPathBypass(const TracePair& a, const TracePair& b,
                                                      const RuleNet& subject) const
{
    if (const char* fault = DescribePathFault(CollectReferencePorts(a), CollectReferencePorts(b)))
        ReportAt(Centroid(EndOf(a[0]), EndOf(a[1]), EndOf(b[0]), EndOf(b[1])), DRCERR_DIFF_PATH_BYPASS, fault, subject);
}

// Null when every site of either side is bypassed to one of the other.
const char* CDiffNetProperReferenceVerifier::DescribePathFault(const PlanePoints& a, const PlanePoints& b) const
{
    // When just one side has sites, there is nothing to bypass them to, so the bypass search is
    // not asked. This case gets the near text whichever side is empty. Two empty sides do go to
    // the search.
    const eMutualBypassLevel tie = a.empty() != b.empty() ? MUTUAL_FIRST_LOOSE : bypass.GetMutualBypassLevel(a, b);
    if (tie == MUTUAL_TIED)
        return nullptr;
    return tie == MUTUAL_FIRST_LOOSE ? kNearPathFault : kFarPathFault;
}

CDiffNetProperReferenceVerifier::PowerRefPins
CDiffNetProperReferenceVerifier::CollectPowerRefPins(const PinPair& pins) const
{
    PowerRefPins supply;
    for (const ODB_DRCPin& signalPin : pins)
    {
        const ODB_DRCPinPowerReference reference = GetWrapper().FindPinRef(signalPin);
        // Each supply pin adds one entry for every layer that GetPinLayers gives.
        for (ODB_DRCPin pin : HighPinsOf(reference))
            Append(supply.high, GetPinLayers(pin));
        for (ODB_DRCPin pin : LowPinsOf(reference))
            Append(supply.low, GetPinLayers(pin));
    }
    return supply;
}

void CDiffNetProperReferenceVerifier::ReportAt(SYS_Point position, eDRCErrorType type, const char* description,
                                               const RuleNet& subject) const
{
    const ODB_DRCError error = MakeError(type, description, subject);
    error.SetPosition(position);
    Report(error);
}
