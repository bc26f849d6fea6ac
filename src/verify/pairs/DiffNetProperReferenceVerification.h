#pragma once

#include "drc/DRCRules.h"
#include "drc/model/FieldSolverAdapter.h"
#include "verify/bypass/ReferenceBypass.h"
#include "verify/pairs/PairSweep.h"

// Reports where the planes that carry a differential pair's return current are not bypassed
// - to the supply pins of the pair's pins (DRCERR_DIFF_POWER_PIN_BYPASS),
// - to the planes of the next coupled stretch (DRCERR_DIFF_PATH_BYPASS).
class CDiffNetProperReferenceVerifier : public CDRCVerifierOf<CDRCRuleDiffPropRef, CDiffNetVerifier>
{
public:
    explicit CDiffNetProperReferenceVerifier(CDRCManager* manager);

private:
    struct PowerRefPins
    {
        PlanePoints high;
        PlanePoints low;
    };

    eValidation Validate() override;
    void Check() override;

    void ReadParameters();
    bool CheckAssociatedNet(const RuleNet& subject);
    bool ResolveReferences(const ODB_DRCAssNet& pair);
    bool ResolveTracePairReferences(const std::array<ODB_DRCTrace, 2>& traces);
    void CheckRegion(const UncoupledRegion& region, const RuleNet& subject) const;
    void CheckPowerPinBypass(const TracePair& traces, const PinPair& pins, const RuleNet& subject) const;
    void CheckPathBypass(const TracePair& a, const TracePair& b, const RuleNet& subject) const;
    const char* DescribePathFault(const PlanePoints& a, const PlanePoints& b) const;
    PowerRefPins CollectPowerRefPins(const PinPair& pins) const;
    void ReportAt(SYS_Point position, eDRCErrorType type, const char* description, const RuleNet& subject) const;

    // The share of the return current below which a plane is ignored.
    double refCurrent = 0.2;
    CFieldSolverAdapter fieldSolver;
    CReferenceBypass bypass;
};
