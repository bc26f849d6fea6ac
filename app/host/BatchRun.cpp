/*
 * Runs the DRC Manager window without a user and saves and prints the outcome. RunBatch reads the
 * board and rules into a RulesStorage, PressButtons lets the module work on that storage, and the
 * rules found there afterwards are written and then printed.
 */
#include "app/host/BatchRun.h"

#include "app/files/BoardFile.h"
#include "app/files/FindingInfo.h"
#include "app/files/RulesStorage.h"
#include "app/host/Module.h"
#include "system/String.h"
#include "window/Application.h"
#include "window/dialogs/Dialog.h"

#include <cstdio>

namespace
{

// Passed to PressButton, so these must match the numbers of the manager window's buttons.
constexpr int kRunButton = 3;
constexpr int kValidateButton = 4;

class NoView final : public iDRCHostView
{
public:
    void Refresh() override {}
    void OnDRCClosed() override {}
    void SelectError(const iDRCErrorData&, bool) override {}
    void OnErrorHidden(const iDRCErrorData&) override {}
    void OnErrorShown(const iDRCErrorData&) override {}
    void PanTo(double, double) override {}
};

void PressButtons(const CommandLine& commandLine, iDRCHost& host)
{
    // Locals end in reverse order: the module goes first, while its view and the application still
    // exist.
    const CApplication application(APP_BATCH);
    NoView view;
    Module module(commandLine, host, view);
    CDialog* window = module.OpenManagerWindow();
    // Any mode but HOSTMODE_RUN validates.
    const int button = commandLine.mode == HOSTMODE_RUN ? kRunButton : kValidateButton;
    // The checks stop at the first failure, so OK is not pressed after a refused Run or Validate.
    if (!window || !window->PressButton(button) || !window->PressButton(IDOK))
        throw std::runtime_error("the DRC Manager window does not answer");
}

// Net and position appear only when known, as in: error: rule "Width", net GND at (1.50, 2.00):
// too narrow.
std::string Describe(const char* kind, const std::string& rule, const FindingInfo& finding)
{
    std::string line = Format("%s: rule \"%s\"", kind, rule.c_str());
    if (!finding.net.empty())
        line += ", net " + finding.net;
    if (finding.position)
        line += Format(" at (%.2f, %.2f)", finding.position->x, finding.position->y);
    return OneLine(line + ": " + finding.description);
}

void PrintFindings(const StoredRule& rule)
{
    const std::string name = ReadRuleName(rule);
    for (const StoredFinding& finding : rule.validationErrors)
        std::puts(Describe("validation error", name, ReadFinding(finding)).c_str());
    for (const StoredFinding& finding : rule.errors)
        std::puts(Describe("error", name, ReadFinding(finding)).c_str());
}

} // namespace

std::vector<StoredRule> RunBatch(const CommandLine& commandLine)
{
    // Declared before the storage, which keeps a reference to it.
    const Board board = ReadBoardFile(commandLine.boardFile);
    RulesStorage storage(board, ReadRulesFile(commandLine.rulesFile));
    PressButtons(commandLine, storage);
    // Written before anything is printed, so a failed save throws without showing findings.
    WriteRulesFile(commandLine.rulesFile, storage.GetRules());
    for (const StoredRule& rule : storage.GetRules())
        PrintFindings(rule);
    return storage.GetRules();
}
