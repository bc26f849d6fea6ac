/*
 * Works in two phases: validation examines the planes, board areas and nets, and the check then
 * goes through the nets one by one. For a net, the solved return currents give its traces their
 * power ports, a trace search is built on its graph, and the two analyses of return-path faults
 * read both. Their faults come back as lists and become errors only at the end, so a net that
 * fails to load or solve adds none. The rule's values and the bypass candidates serve all nets and
 * are therefore read before the first.
 */
#include "verify/reference/ProperReferencePlaneVerification.h"

#include "drc/DRCManager.h"
#include "host/Ranges.h"
#include "host/Units.h"

namespace
{

int LayerIndexOf(const ODB_DRCTrace& trace)
{
    return trace.GetLayer().GetStackupIndex();
}

// An empty list gives 0; pieces of 6, 3 and 1 give 10.
double SumOf(const ReturnCurrents& currents)
{
    double sum = 0;
    for (const TracePieceCurrent& piece : currents)
        sum += piece.current;
    return sum;
}

} // namespace

// The manager is dereferenced here, so it must not be null.
CProperReferencePlaneVerifier::CProperReferencePlaneVerifier(CDRCManager* manager)
    : CDRCVerifierOf(manager), fieldSolver(*manager)
{}

// Only the first two steps can end the validation early; whatever the net and pin steps find, it
// counts as complete.
CProperReferencePlaneVerifier::eValidation CProperReferencePlaneVerifier::Validate()
{
    if (!ValidatePlaneLayers())
        return VALIDATION_STOPPED;
    SetPercent(20);
    if (!ValidateBoardAreas())
        return VALIDATION_STOPPED;
    SetPercent(40);
    ValidateClassNets();
    SetPercent(60);
    ValidateOwnNets();
    SetPercent(80);
    ReportPinsWithoutReference(GetWrapper().AssignPinRefsFromBoard());
    return VALIDATION_COMPLETE;
}

// A plane without areas belongs to no net, so nothing could be tied to it.
bool CProperReferencePlaneVerifier::ValidatePlaneLayers() const
{
    for (const ODB_DRCLayer& layer : MetalLayers())
    {
        if (layer.GetLayerType() == LAYER_PLANE && layer.GetAreaCount() == 0)
        {
            ReportProblem(DRCVAL_BOARD_PLANES,
                          Format("Plane layer %s has no metal areas assigned!", layer.GetNamePtr()));
            // Ends at the first empty plane, so a board with several gets one message per
            // validation.
            return false;
        }
    }
    return true;
}

void CProperReferencePlaneVerifier::Check()
{
    // Sets the collector's search distance, so it has to come before the collection.
    ReadParameters();
    bypassCollector.CollectCandidates([this] { manager->CheckCancel(); });
    CheckEachNet([this](const RuleNet& subject) { return CheckNet(subject); });
}

void CProperReferencePlaneVerifier::ReadParameters()
{
    const auto resolved = ResolveParameters();
    const Rule& rule = GetWrapper();
    antiPadSize = rule.GetAntiPadSize();
    refCurrent = rule.GetRefCurrent();
    bypassCollector.SetSearchDistance(ToUnits(rule.GetBypassSearchDist()));

    // The lists below are appended to, so without this a second check would hold each reference
    // twice.
    powerRefs.clear();
    for (const ODB_DRCPinPowerReference& powerRef : rule.GetPinRefs())
        powerRefs[powerRef.GetSignalPin().GetNet()].push_back(powerRef);
}

// False means that the net could not be loaded, modelled or solved. A net without paths is a
// success with nothing to report.
bool CProperReferencePlaneVerifier::CheckNet(const RuleNet& subject)
{
    const ODB_DRCNet& net = subject.net;
    if (!net.LoadNetPath_i())
        return false;
    if (net.GetPathCount() == 0)
        return true;

    SetPercent(5);
    const ODB_DRCNetGraph netGraph = BuildTraceModel(net.GetAssNet());
    if (!netGraph)
        return false;
    SetPercent(15);
    if (!AssignReturnCurrentPorts(net))
        return false;

    SetPercent(20);
    const TraceSearch search(net, netGraph, antiPadSize);
    SetPercent(40);
    const std::vector<TraceEndPair> endPairs = CheckReferenceDecoupling(net, search, bypassCollector);
    SetPercent(60);
    // For a net without power references the lookup inserts an empty list, and the analysis then
    // returns no faults.
    const std::vector<TracePowerRef> powerRefFaults = CheckPowerPinBypass(powerRefs[net], search, bypassCollector);
    SetPercent(80);

    for (const TraceEndPair& fault : endPairs)
        AddDecouplingError(fault, subject);
    for (const TracePowerRef& fault : powerRefFaults)
        AddPowerPinBypassError(fault, subject);
    return true;
}

bool CProperReferencePlaneVerifier::AssignReturnCurrentPorts(const ODB_DRCNet& net)
{
    std::vector<ODB_DRCTrace> traces;
    for (const ODB_DRCTrace& trace : TracesOf(net))
        traces.push_back(trace);
    // The solver is handed all traces together before the loop asks for them one by one.
    fieldSolver.SolveAhead(traces);
    for (const ODB_DRCTrace& trace : traces)
    {
        ResetReferences(trace);
        const std::optional<ReturnCurrents> currents = fieldSolver.CalcTraceReturnCurrent(trace);
        // Traces handled before this one keep the ports they have just been given.
        if (!currents)
            return false;
        AssignPowerPorts(trace, *currents, SumOf(*currents), ShareByReciprocal, refCurrent);
    }
    return true;
}

void CProperReferencePlaneVerifier::AddDecouplingError(const TraceEndPair& fault, const RuleNet& subject) const
{
    const ODB_DRCError error =
        MakeError(DRCERR_PLANE_BYPASS, "Not all signal reference layers are correctly decoupled", subject);
    error.SetLayer(LayerIndexOf(fault.traceA), 0);
    error.SetLayer(LayerIndexOf(fault.traceB), 1);
    error.SetPosition(Centroid(fault.traceA.GetEnd(fault.endA), fault.traceB.GetEnd(fault.endB)));
    Report(error);
}

void CProperReferencePlaneVerifier::AddPowerPinBypassError(const TracePowerRef& fault, const RuleNet& subject) const
{
    const ODB_DRCPin pin = fault.powerRef.GetSignalPin();
    const std::string description =
        Format("Power pins for pin %s.%s are not correctly bypassed with signal reference planes",
               pin.GetComp().GetNamePtr(), pin.GetNamePtr());
    const ODB_DRCError error = MakeError(DRCERR_PLANE_BYPASS, description, subject);
    // Only slot 0 is filled, because the other side of this fault is a pin and not a second trace.
    error.SetLayer(LayerIndexOf(fault.trace), 0);
    error.SetPosition(Centroid(fault.trace.GetEnd(fault.end), pin.GetPosition()));
    Report(error);
}
