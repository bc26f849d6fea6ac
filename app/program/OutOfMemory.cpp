/*
 * Ends the process with one line on stderr, using calls that need no heap memory.
 */
#include "app/program/OutOfMemory.h"

#include "app/program/ExitStatus.h"

#include <unistd.h>

#include <atomic>
#include <string_view>
#include <tuple>

void ReportOutOfMemory()
{
    // Only the first thread reports; others wait below until _exit ends them.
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
