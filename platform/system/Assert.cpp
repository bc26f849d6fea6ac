#include "system/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{

constexpr const char* kStandardMessage = "Mavrel: Message not available";

SSM_AssertHandler currentHandler;

} // namespace

SSM_AssertHandler SSM_SetAssertHandler(SSM_AssertHandler handler)
{
    return std::exchange(currentHandler, std::move(handler));
}

void SSM_AssertFailed(const char* message, const char* file, int line)
{
    if (!message || !*message)
        message = kStandardMessage;
    if (currentHandler && currentHandler(message, file, line))
        return;
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
    std::abort();
}
