/*
 * Drives the DRC Manager window without a user, prints the findings, then saves the rules.
 * RunBatch fills a RulesStorage from the files, and PressButtons has the module open, check and
 * hand back those rules through it. Unread records stop the run before a button is pressed, so the
 * file then stays as it was.
 */
#include "app/program/BatchRun.h"

#include "app/files/BoardFile.h"
#include "app/files/FindingInfo.h"
#include "app/files/RulesStorage.h"
#include "app/program/Module.h"
#include "system/Process.h"
#include "system/ScopeExit.h"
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

// A custom rule's findings are in the file that its engine writes, which no editor shows here.
void NameResult(const std::string& file)
{
    std::puts(OneLine("result of a custom rule: " + file).c_str());
}

void PressButtons(const CommandLine& commandLine, RulesStorage& storage)
{
    const CApplication application(APP_BATCH);
    // Set before the module exists and, as locals end in reverse order, taken back only after it
    // has gone, also when something throws.
    SetStandardEditorStandIn(NameResult);
    const ScopeExit restoreEditor([] { SetStandardEditorStandIn(nullptr); });
    NoView view;
    Module module(commandLine, storage, view);
    // Opening comes before TakeUnreadRecords, which reports on the last opening.
    CDialog* window = module.OpenManagerWindow();
    // The run would save the rules without them.
    if (const std::optional<FileError> unread =
            DescribeUnreadRecords(commandLine.rulesFile, storage.TakeUnreadRecords()))
        throw *unread;
    const int button = commandLine.mode == HOSTMODE_RUN ? kRunButton : kValidateButton;
    // A null window, or a button that does not respond, ends the run here; OK is tried only after
    // the first button worked.
    if (!window || !window->PressButton(button) || !window->PressButton(IDOK))
        throw std::runtime_error("the DRC Manager window does not answer");
}

std::string Describe(const char* kind, const std::string& rule, const FindingInfo& finding)
{
    std::string line = Format("%s: rule \"%s\"", kind, rule.c_str());
    if (!finding.net.empty())
        line += ", net " + finding.net;
    // A position of 1.5 and 2 is shown as " at (1.50, 2.00)"; without one the part is left out.
    if (finding.position)
        line += Format(" at (%.2f, %.2f)", finding.position->x, finding.position->y);
    return OneLine(line + ": " + finding.description);
}

void PrintFindings(const StoredRule& rule)
{
    // Read once, as each line of the rule's findings repeats it.
    const std::string name = ReadRuleName(rule);
    for (const StoredFinding& finding : rule.validationErrors)
        std::puts(Describe("validation error", name, ReadFinding(finding)).c_str());
    for (const StoredFinding& finding : rule.errors)
        std::puts(Describe("error", name, ReadFinding(finding)).c_str());
}

} // namespace

std::vector<StoredRule> RunBatch(const CommandLine& commandLine)
{
    const Board board = ReadBoardFile(commandLine.boardFile);
    // Carries the text as read over to the save, which can thus refuse a file that someone else
    // changed during the run.
    RulesFileText seen;
    RulesStorage storage(board, ReadRulesFile(commandLine.rulesFile, &seen));
    PressButtons(commandLine, storage);
    // Also when the save then fails: the findings are not lost with it.
    for (const StoredRule& rule : storage.GetRules())
        PrintFindings(rule);
    // Pushes the findings out of the buffer before the save, which may throw.
    std::fflush(stdout);
    WriteRulesFile(commandLine.rulesFile, storage.GetRules(), &seen);
    return storage.GetRules();
}
