#pragma once

#include "drc/DRCRules.h"
#include "verify/RuleVerifier.h"
#include "verify/crossarea/Crossings.h"

// Reports where a net's route, on either side of its layer, passes over
// - a cutout that the return current cannot easily go round (DRCERR_AREA_CUTOUT),
// - the gap between two areas (DRCERR_AREA_GAP),
// - the outline of an area, onto another reference or none (DRCERR_AREA_OUTLINE).
class CCrossAreaVerifier : public CDRCVerifierOf<CDRCRuleCrossArea>
{
public:
    using CDRCVerifierOf::CDRCVerifierOf;

private:
    eValidation Validate() override;
    void Check() override;

    void ReadParameters();
    bool CheckNet(const RuleNet& subject) const;
    void CheckSide(const RuleNet& subject, Runs runs, eSide side) const;
    void ReportCutout(const AreaCutoutCrossing& cutout, const RuleNet& subject) const;
    void ReportGap(const AreaGapCrossing& gap, const RuleNet& subject) const;
    void ReportOutline(const AreaOutlineCrossing& outline, const RuleNet& subject) const;

    // In metres.
    double antiPadSize = 0;
    double voidSize = 0;
    double obstacleSize = 0;
    double referenceLength = 0;
    double gapWidth = 0;
};
