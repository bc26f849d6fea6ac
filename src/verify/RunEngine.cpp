/*
 * Takes each enabled rule in turn, picks the verifier class for its type, and has it validate, run
 * or reset the rule as the two switches and the validation errors decide. A fresh verifier is made
 * for each rule and gets its context, database, rule and listener before it is driven. An
 * exception inside one rule becomes a validation error of that rule, and the run goes on. The
 * manager's cancel exception instead passes through to RunDRCEngine and ends the run.
 */
#include "verify/RunEngine.h"

#include "drc/DRCManager.h"
#include "drc/rules/Catalog.h"
#include "verify/Failure.h"
#include "verify/crossarea/CrossAreaVerifier.h"
#include "verify/custom/EngineWrapper.h"
#include "verify/pairs/CommonModeVerifier.h"
#include "verify/pairs/DiffNetProperReferenceVerification.h"
#include "verify/reference/ProperReferencePlaneVerification.h"

namespace
{

class RunEngine
{
public:
    RunEngine(CDRCManager& manager, IDRCRunListener& listener, bool verify, bool check)
        : manager(manager), listener(listener), verify(verify), check(check)
    {}

    void RunEnabledRules() const
    {
        for (const CDRCRuleTemplate& kind : All<CDRCRuleTemplate>())
            for (ODB_DRCRule rule : RulesOf(kind))
                if (rule.IsEnabled() && !Completes([&] { return RunRule(rule); }))
                    ReportBreakdown(rule);
    }

private:
    bool RunRule(const ODB_DRCRule& rule) const
    {
        switch (rule.GetRuleType())
        {
        case DRCRULE_CROSS_AREA:
            return RunWith<CCrossAreaVerifier>(rule);
        case DRCRULE_PROPER_REFERENCE:
            return RunWith<CProperReferencePlaneVerifier>(rule);
        case DRCRULE_DIFF_COMMON_MODE:
            return RunWith<CDiffNetCommonModeVerifier>(rule);
        case DRCRULE_DIFF_PROPER_REFERENCE:
            return RunWith<CDiffNetProperReferenceVerifier>(rule);
        case DRCRULE_CUSTOM_FILE:
            return RunWith<ODEngine_Wrapper>(rule);
        default:
            // A type without a verifier counts as completed; false would report it as broken down.
            return true;
        }
    }

    template <class Verifier>
    bool RunWith(const ODB_DRCRule& rule) const
    {
        // The verifier keeps only a pointer to this array, so the array is declared first and
        // outlives the verifier.
        SCC_Array<typename Verifier::Rule> rules;
        rules.Add(typename Verifier::Rule(rule));

        Verifier verifier(&manager);
        verifier.SetContext(&manager);
        verifier.SetDatabase(manager.GetDatabase());
        verifier.SetRules(&rules);
        verifier.SetListener(&listener);
        Drive(verifier, rule);
        return true;
    }

    void Drive(CDRCRuleVerifier& verifier, const ODB_DRCRule& rule) const
    {
        rule.SetVerified(false);
        if (verify)
        {
            rule.ClearValidationErrors();
            ClearErrors(rule);
            if (!verifier.Verify())
            {
                verifier.Reset();
                return;
            }
        }
        // A rule for which Verify added even one validation error is reset instead of run.
        if (check && rule.IsVerified() && rule.GetValidationErrorCount() == 0)
        {
            ClearErrors(rule);
            verifier.Run();
        }
        else if (check)
            verifier.Reset();
    }

    // Without its errors a rule that still counted as done would show as passed.
    void ClearErrors(const ODB_DRCRule& rule) const
    {
        rule.ClearErrors();
        rule.SetDone(false);
        listener.OnFindingsCleared(rule);
    }

    void ReportBreakdown(const ODB_DRCRule& rule) const
    {
        // The empty subject names neither net nor class, since the rule as a whole failed. Errors
        // found before the failure stay with the rule.
        const auto problem = MakeFinding<ODB_DRCValidationError>(
            DRCVAL_ENET_INCOMPLETE, Format("Rule \"%s\" could not be checked", rule.GetNamePtr()), {});
        rule.SetDone(false);
        rule.AddValidationError(problem);
        listener.OnValidationErrorAdded(problem);
    }

    CDRCManager& manager;
    IDRCRunListener& listener;
    bool verify;
    bool check;
};

} // namespace

void RunDRCEngine(CDRCManager& manager, IDRCRunListener& listener, bool verify, bool check)
{
    try
    {
        // Inside the try, so that a cancel during the opening steps also leads to the closing of
        // the window below.
        manager.BeginRunProgress();
        RunEngine(manager, listener, verify, check).RunEnabledRules();
    }
    catch (CDRCManager::eDRCManagerExceptions)
    {
        // The findings made so far stay, and the rules not reached keep their old ones.
    }
    manager.DestroyProgressWindow();
}
