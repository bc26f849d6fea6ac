/*
 * Carries the steps that the rule verifiers share, while a derived class supplies the rule,
 * Validate and Check. Verify and Run wrap these two in the listener's begin and end calls, the
 * progress display and the rule's verified or done flag. The helpers walk the enabled nets and
 * classes and turn what they find into errors or validation errors, which Report and ReportProblem
 * store in the rule before they announce them. A cancel surfaces as an exception from the progress
 * calls, so no step has to return it.
 */
#include "verify/RuleVerifier.h"

#include "drc/DRCManager.h"
#include "drc/model/DRCTraceModeler.h"
#include "host/Ranges.h"
#include "verify/Failure.h"

namespace
{

long CountBoardAreas()
{
    return ODB_DRCArea::GetObjectCount();
}

} // namespace

void CDRCRuleVerifier::SetContext(iDRCSettings* settings)
{
    host = settings->GetHost();
}

bool CDRCRuleVerifier::Verify()
{
    const ODB_DRCRule rule = GetHostRule();
    if (!listener || !rule)
        return false;

    try
    {
        // Runs after the listener's OnEnd. Only a stopped validation asks for the cancel check
        // here, since a complete one has had it at 100 percent.
        CloseProgress(ValidateWithProgress(rule) == VALIDATION_STOPPED);
        return true;
    }
    catch (...)
    {
        // A cancel can come after the flag was set, from the closing steps, so the flag is taken
        // back here before the exception goes on.
        rule.SetVerified(false);
        throw;
    }
}

CDRCRuleVerifier::eValidation CDRCRuleVerifier::ValidateWithProgress(const ODB_DRCRule& rule)
{
    const auto bracket = Bracket(*listener);
    OpenProgress(Format("Verify rule %s parameters", rule.GetNamePtr()));
    const eValidation validation = Validate();
    if (validation == VALIDATION_COMPLETE)
        SetPercent(100);
    // Also set for a stopped validation: the flag says that the rule was looked at, and the
    // validation errors say whether it is fit.
    rule.SetVerified(true);
    return validation;
}

bool CDRCRuleVerifier::Run()
{
    const ODB_DRCRule rule = GetHostRule();
    if (!listener || !rule)
        return false;

    const auto bracket = Bracket(*listener);
    // Done stays false if Check throws. It turns true only after Check has returned, and the
    // closing steps then skip the cancel check, so that a cancel does not hit a finished run.
    rule.SetDone(false);
    OpenProgress(Format("Run rule \"%s\"", rule.GetNamePtr()));
    Check();
    rule.SetDone(true);
    CloseProgress(false);
    return true;
}

void CDRCRuleVerifier::OpenProgress(const std::string& title) const
{
    manager->SetProgressTitle(title, true);
    manager->SetProgressMessage("", true);
    SetPercent(0);
}

void CDRCRuleVerifier::CloseProgress(bool checkCancel) const
{
    manager->SetProgressTitle("", checkCancel);
    manager->SetProgressMessage("", checkCancel);
    manager->SetProgressPercent(100, checkCancel);
}

void CDRCRuleVerifier::SetPercent(int percent) const
{
    manager->SetProgressPercent(percent, true);
}

ODB_DRCError CDRCRuleVerifier::MakeError(eDRCErrorType type, const std::string& description, const RuleNet& subject)
{
    return MakeFinding<ODB_DRCError>(type, description, subject);
}

void CDRCRuleVerifier::Report(const ODB_DRCError& error) const
{
    // Uses the listener without a test, so it may be called only where Verify or Run has found
    // one.
    GetHostRule().AddError(error);
    listener->OnErrorAdded(error);
}

ODB_DRCValidationError CDRCRuleVerifier::AddProblem(eDRCValidationError type, const std::string& text,
                                                    const RuleNet& subject) const
{
    const auto problem = MakeFinding<ODB_DRCValidationError>(type, text, subject);
    GetHostRule().AddValidationError(problem);
    return problem;
}

void CDRCRuleVerifier::ReportProblem(eDRCValidationError type, const std::string& text, const RuleNet& subject) const
{
    listener->OnValidationErrorAdded(AddProblem(type, text, subject));
}

bool CDRCRuleVerifier::ValidateBoardAreas() const
{
    const bool hasAreas = CountBoardAreas() > 0;
    if (!hasAreas)
        ReportProblem(DRCVAL_BOARD_PLANES, "No partial planes in the board");
    return hasAreas;
}

void CDRCRuleVerifier::ValidateClassNets() const
{
    // Only the class is tested for being enabled. Its nets are taken without asking IsNetEnabled
    // for them.
    for (const ODB_DRCNetClass& netClass : GetEnabledClasses())
        for (ODB_DRCNet net : NetsOf(netClass))
            ValidateNet({net, netClass});
}

void CDRCRuleVerifier::ValidateOwnNets() const
{
    for (const ODB_DRCNet& net : GetEnabledNets())
        ValidateNet({net});
}

void CDRCRuleVerifier::ValidateNet(const RuleNet& subject) const
{
    if (subject.net.IsPowerSupply())
        ReportPowerSupply(subject);
    if (subject.net.GetBoardDataInterface()->HasUnroutedSegments())
        ReportProblem(DRCVAL_UNROUTED, Format("Net \"%s\" has unrouted segments", subject.net.GetNamePtr()), subject);
}

void CDRCRuleVerifier::ReportPowerSupply(const RuleNet& subject) const
{
    ReportProblem(DRCVAL_POWER_SUPPLY_NET, Format("Net \"%s\" is power-supply", subject.net.GetNamePtr()), subject);
}

void CDRCRuleVerifier::ReportPinsWithoutReference(const SCC_Array<ODB_DRCPin>& pins) const
{
    for (const ODB_DRCPin& pin : pins)
        ReportProblem(
            DRCVAL_NO_POWER_REFERENCE,
            Format("Pin \"%s.%s\" has no power reference specified", pin.GetComp().GetNamePtr(), pin.GetNamePtr()),
            {pin.GetNet()});
}

std::vector<ODB_DRCNet> CDRCRuleVerifier::GetEnabledNets() const
{
    const ODB_DRCRule rule = GetHostRule();
    std::vector<ODB_DRCNet> nets = NetsOf(rule).ToVector();
    std::erase_if(nets, [&](const ODB_DRCNet& net) { return !rule.IsNetEnabled(net); });
    return nets;
}

std::vector<ODB_DRCNetClass> CDRCRuleVerifier::GetEnabledClasses() const
{
    const ODB_DRCRule rule = GetHostRule();
    std::vector<ODB_DRCNetClass> classes = NetClassesOf(rule).ToVector();
    std::erase_if(classes, [&](const ODB_DRCNetClass& netClass) { return !rule.IsNetClassEnabled(netClass); });
    return classes;
}

void CDRCRuleVerifier::CheckEachNet(const NetCheck& check) const
{
    for (const ODB_DRCNet& net : GetEnabledNets())
        CheckOneNet({net}, check);
    for (const ODB_DRCNetClass& netClass : GetEnabledClasses())
        for (ODB_DRCNet net : NetsOf(netClass))
            CheckOneNet({net, netClass}, check);
}

void CDRCRuleVerifier::CheckOneNet(const RuleNet& subject, const NetCheck& check) const
{
    const char* name = subject.net.GetNamePtr();
    manager->SetProgressMessage(subject.netClass
                                    ? Format("Check net %s from net class %s", name, subject.netClass.GetNamePtr())
                                    : Format("Check net %s", name),
                                true);
    SetPercent(0);
    // Without a database the check is not called at all. A failed net leaves a validation error
    // and the caller's loop goes on to the next, while a cancel passes through Completes and ends
    // the run.
    if (!database || !Completes([&] { return check(subject); }))
        ReportProblem(DRCVAL_ENET_INCOMPLETE, Format("Net \"%s\" could not be checked", name), subject);
    SetPercent(100);
}

ODB_DRCNetGraph CDRCRuleVerifier::BuildTraceModel(const ODB_DRCAssNet& assNet) const
{
    CDRCTraceModeler modeler(manager);
    // Each step needs the one before it, and && stops at the first that fails, so the graph is
    // read only after the model was made.
    const bool modelled = assNet && modeler.SetAssociatedNet(assNet) && modeler.CreateTraceModel();
    return modelled ? assNet.GetGraph() : ODB_DRCNetGraph();
}
