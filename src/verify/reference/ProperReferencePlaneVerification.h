#pragma once

#include "drc/DRCRules.h"
#include "drc/model/FieldSolverAdapter.h"
#include "verify/RuleVerifier.h"
#include "verify/bypass/ReferenceBypass.h"
#include "verify/reference/ReturnPathFaults.h"

#include <unordered_map>
#include <vector>

// Follows each net's return current through the planes, and reports (both as DRCERR_PLANE_BYPASS)
// - where it has to change from one piece of copper to another that nothing nearby ties to the first,
// - where it cannot get from the planes to a high and a low supply pin of the chip that the signal enters.
class CProperReferencePlaneVerifier : public CDRCVerifierOf<CDRCRulePropRef>
{
public:
    explicit CProperReferencePlaneVerifier(CDRCManager* manager);

private:
    eValidation Validate() override;
    void Check() override;

    bool ValidatePlaneLayers() const;
    void ReadParameters();
    bool CheckNet(const RuleNet& subject);
    bool AssignReturnCurrentPorts(const ODB_DRCNet& net);
    void AddDecouplingError(const TraceEndPair& fault, const RuleNet& subject) const;
    void AddPowerPinBypassError(const TracePowerRef& fault, const RuleNet& subject) const;

    // In metres.
    double antiPadSize = 0;
    // The least share of a trace's return current that makes a strip one of its references.
    double refCurrent = 0;
    // By the net of the signal pin, in the rule's order.
    std::unordered_map<ODB_DRCNet, std::vector<ODB_DRCPinPowerReference>> powerRefs;
    CFieldSolverAdapter fieldSolver;
    CReferenceBypass bypassCollector;
};
