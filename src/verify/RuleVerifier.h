#pragma once

#include "host/RouteHandles.h"
#include "system/ScopeExit.h"
#include "verify/Findings.h"
#include "verify/VerifierListener.h"

#include <functional>
#include <string>
#include <vector>

class CDRCDatabase;
class CDRCManager;
class iDRCHost;
class iDRCSettings;

// Checks one rule in two steps. Verify reports why the rule cannot be run, as validation errors; Run reports
// violations, as errors. Both let the manager's cancel exception through, and both answer false only when the
// verifier lacks its listener or its rule.
class CDRCRuleVerifier
{
public:
    explicit CDRCRuleVerifier(CDRCManager* manager) : manager(manager) {}
    virtual ~CDRCRuleVerifier() = default;

    virtual void SetContext(iDRCSettings* settings);
    virtual const char* GetFamilyName() const { return "TW_DRC_Plane"; }
    virtual bool Verify();
    virtual bool Run();
    // In place of Run, for a rule that is not run.
    virtual bool Reset() { return true; }

    void SetListener(IDRCVerifierListener* newListener) { listener = newListener; }
    void SetDatabase(CDRCDatabase* newDatabase) { database = newDatabase; }

protected:
    enum eValidation
    {
        VALIDATION_COMPLETE,
        // The board itself is unfit, so the rule's nets were not looked at.
        VALIDATION_STOPPED
    };

    // Invalid without a rule.
    virtual ODB_DRCRule GetHostRule() const = 0;
    // What Verify and Run do between their opening and closing steps.
    virtual eValidation Validate() = 0;
    virtual void Check() = 0;

    // With the cancel check.
    void SetPercent(int percent) const;

    // A new error for Report, once the caller has said where it lies.
    static ODB_DRCError MakeError(eDRCErrorType type, const std::string& description, const RuleNet& subject);
    void Report(const ODB_DRCError& error) const;

    // Only the second tells the listener.
    ODB_DRCValidationError AddProblem(eDRCValidationError type, const std::string& text, const RuleNet& subject) const;
    void ReportProblem(eDRCValidationError type, const std::string& text, const RuleNet& subject = {}) const;

    // False, and a problem reported, on a board without any area.
    bool ValidateBoardAreas() const;
    // Each net must be a routed signal net.
    void ValidateClassNets() const;
    void ValidateOwnNets() const;
    void ReportPowerSupply(const RuleNet& subject) const;
    void ReportPinsWithoutReference(const SCC_Array<ODB_DRCPin>& pins) const;

    std::vector<ODB_DRCNet> GetEnabledNets() const;
    std::vector<ODB_DRCNetClass> GetEnabledClasses() const;

    // Answers whether the net could be checked. One that could not, or whose check throws, is reported as a problem.
    using NetCheck = std::function<bool(const RuleNet& subject)>;

    // The enabled nets, then the nets of the enabled classes; a net found both ways is checked twice.
    void CheckEachNet(const NetCheck& check) const;
    void CheckOneNet(const RuleNet& subject, const NetCheck& check) const;

    // Writes the trace model into the database and returns the net graph; an invalid one when either fails.
    ODB_DRCNetGraph BuildTraceModel(const ODB_DRCAssNet& assNet) const;

    iDRCHost* host = nullptr;
    IDRCVerifierListener* listener = nullptr;
    CDRCDatabase* database = nullptr;
    CDRCManager* manager;

private:
    eValidation ValidateWithProgress(const ODB_DRCRule& rule);
    void OpenProgress(const std::string& title) const;
    void CloseProgress(bool checkCancel) const;
    void ValidateNet(const RuleNet& subject) const;
};

// Gives a verifier its rule through the wrapper of the rule's kind.
template <class Wrapper, class Base = CDRCRuleVerifier>
class CDRCVerifierOf : public Base
{
public:
    using Rule = Wrapper;
    using Base::Base;

    // The first element is the rule to check. The array is not owned.
    void SetRules(SCC_Array<Rule>* newRules) { rules = newRules; }

protected:
    Rule& GetWrapper() const { return (*rules)[0]; }
    ODB_DRCRule GetHostRule() const override
    {
        return rules && !rules->IsEmpty() ? GetWrapper().GetRule() : ODB_DRCRule();
    }

    // Freezes the rule's automatic parameters while the result lives.
    auto ResolveParameters() const
    {
        GetWrapper().ResolveAutoParams();
        return ScopeExit([this] { GetWrapper().ClearResolved(); });
    }

private:
    SCC_Array<Rule>* rules = nullptr;
};
