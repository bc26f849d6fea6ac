#pragma once

#include "drc/DRCRules.h"
#include "verify/pairs/PairVerifier.h"

// Reports a differential pair whose uncoupled stretches, measured against its coupled length,
// - differ too much between its two branches (DRCERR_COMMON_MODE),
// - are too long (DRCERR_UNCOUPLED_LENGTH).
class CDiffNetCommonModeVerifier : public CDRCVerifierOf<CDRCRuleCommonMode, CDiffNetVerifier>
{
public:
    using CDRCVerifierOf::CDRCVerifierOf;

private:
    eValidation Validate() override;
    void Check() override;

    void ReadParameters();
    bool CheckAssociatedNet(const RuleNet& subject) const;
    void ReportCommonModeRisk(const RuleNet& subject) const;
    void ReportUncoupledLength(const RuleNet& subject) const;

    double maxDifferenceRatio = 0;
    double maxSumRatio = 0;
};
