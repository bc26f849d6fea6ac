#pragma once

#include "drc/DRCRules.h"
#include "verify/RuleVerifier.h"

// The verifier of custom rules, which hands the work to the external engine that the rule's control file names.
// The engine's findings stay in its result file, so the rule gets no errors and never counts as done.
// It reports no progress and cannot be cancelled. Run also answers false when the engine could not be started.
class ODEngine_Wrapper final : public CDRCVerifierOf<CDRCRuleCustomFile>
{
public:
    using CDRCVerifierOf::CDRCVerifierOf;

    void SetContext(iDRCSettings*) override {}
    const char* GetFamilyName() const override { return "ODEngine_Wrapper"; }
    bool Verify() override;
    bool Run() override;

private:
    eValidation Validate() override;
    void Check() override;
};
