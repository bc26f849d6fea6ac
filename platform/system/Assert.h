#pragma once

#include <functional>

// Hears of a broken invariant, and answers whether execution may go on.
using SSM_AssertHandler = std::function<bool(const char* message, const char* file, int line)>;

// Returns the handler that was in place. Without one, a report is printed and stops the program.
SSM_AssertHandler SSM_SetAssertHandler(SSM_AssertHandler handler);

// Returns only when the handler lets execution go on. An empty message stands for the standard one.
void SSM_AssertFailed(const char* message, const char* file, int line);

// For a broken invariant after which the caller goes on whatever the handler answers. Without a handler, the report
// is printed.
void SSM_AssertNoted(const char* message, const char* file, int line);

// The caller must stay sound after any of these: a host usually lets the run go on.
#define SSM_FAIL(message) SSM_AssertFailed(message, __FILE__, __LINE__)
#define SSM_ASSERT(condition, message) ((condition) ? void() : SSM_FAIL(message))
#define SSM_NOTE(message) SSM_AssertNoted(message, __FILE__, __LINE__)
