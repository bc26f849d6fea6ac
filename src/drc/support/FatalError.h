#pragma once

// Tells the user where the module met a fault that it cannot work around, and ends the process with status 1.
[[noreturn]] void ReportFatalError(const char* fileDate, const char* sourceFile, unsigned line);

#define DRC_REQUIRE(condition) ((condition) ? void() : ReportFatalError(__DATE__, __FILE__, __LINE__))
