/*
 * Passes reports of broken invariants to a single handler for the whole program, with standard
 * error as the fallback.
 */
#include "system/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{

constexpr const char* kStandardMessage = "Mavrel: Message not available";

SSM_AssertHandler currentHandler;

const char* OrStandard(const char* message)
{
    // Null counts as empty here.
    return message && *message ? message : kStandardMessage;
}

void Print(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
}

} // namespace

SSM_AssertHandler SSM_SetAssertHandler(SSM_AssertHandler handler)
{
    return std::exchange(currentHandler, std::move(handler));
}

void SSM_AssertFailed(const char* message, const char* file, int line)
{
    message = OrStandard(message);
    // A handler that answers false ends the same way as having none: the report is printed and the
    // program aborts.
    if (currentHandler && currentHandler(message, file, line))
        return;
    Print(message, file, line);
    std::abort();
}

void SSM_AssertNoted(const char* message, const char* file, int line)
{
    message = OrStandard(message);
    if (currentHandler)
        currentHandler(message, file, line);
    else
        Print(message, file, line);
}
