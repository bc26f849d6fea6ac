#include "app/files/FileError.h"
#include "app/program/BatchRun.h"
#include "app/program/InteractiveRun.h"
#include "system/Assert.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <new>
#include <string_view>
#include <tuple>

namespace
{

enum eExitStatus
{
    EXIT_NO_FINDING = 0,
    EXIT_FINDINGS = 1,
    EXIT_UNUSABLE = 2
};

bool ReportAssertion(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "assertion: %s:%d: %s\n", file, line, OneLine(message).c_str());
    return true;
}

// Ends the run at once: an exception thrown from within the allocator, or on a helper thread, would end it without a
// word. The rules file is replaced in one step, so it stays as it was. Of threads that run out together, one says so.
[[noreturn]] void ReportOutOfMemory()
{
    static std::atomic_flag reported;
    if (!reported.test_and_set())
    {
        constexpr std::string_view kLine = "drchost: out of memory\n";
        std::ignore = write(STDERR_FILENO, kLine.data(), kLine.size());
        _exit(EXIT_UNUSABLE);
    }
    while (true)
        pause();
}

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
