/*
 * Installs the handlers for memory, assertions and oversized files before anything else runs, then
 * reads the command line, runs the rules interactively or as a batch, and turns the rules that
 * come back into the exit status. Standard exceptions other than a lack of memory end as one line
 * on stderr and EXIT_UNUSABLE.
 */
#include "app/files/FileError.h"
#include "app/program/BatchRun.h"
#include "app/program/ExitStatus.h"
#include "app/program/InteractiveRun.h"
#include "app/program/OutOfMemory.h"
#include "system/Assert.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>

namespace
{

bool ReportAssertion(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "assertion: %s:%d: %s\n", file, line, OneLine(message).c_str());
    return true;
}

// One entry of either kind is enough, and one whose record marks it as hidden counts too.
bool HasFindings(const StoredRule& rule)
{
    return !rule.errors.empty() || !rule.validationErrors.empty();
}

} // namespace

int main(int argc, char** argv)
{
    std::set_new_handler(ReportOutOfMemory);
    SSM_SetAssertHandler(ReportAssertion);
    // A save that exceeds the limit on a file's size is then reported as any other that fails.
    std::signal(SIGXFSZ, SIG_IGN);
    try
    {
        const CommandLine commandLine = ParseCommandLine({argv + 1, argv + argc});
        const std::vector<StoredRule> rules =
            commandLine.mode == HOSTMODE_INTERACTIVE ? RunInteractively(commandLine) : RunBatch(commandLine);
        return std::any_of(rules.begin(), rules.end(), HasFindings) ? EXIT_FINDINGS : EXIT_NO_FINDING;
    }
    catch (const std::bad_alloc&)
    {
        ReportOutOfMemory();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "drchost: %s\n", OneLine(error.what()).c_str());
        return EXIT_UNUSABLE;
    }
}
