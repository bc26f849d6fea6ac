#pragma once

#include "support/TemporaryFolder.h"

#include <string>

struct Outcome
{
    // As a shell gives it: above 128 after a signal.
    int status = 0;
    std::string output;
    std::string errors;
};

// Starts the built program in a folder, without a display, and waits for it. `setUp` is a command for the shell that
// starts it. A program that hangs or takes memory without end is stopped.
Outcome StartHost(const TemporaryFolder& folder, const std::string& arguments, const std::string& setUp = "true");

// The same, but the program is killed outright after `seconds`, if it is still running then.
Outcome StartHostAndKill(const TemporaryFolder& folder, const std::string& arguments, double seconds);

long LineCount(const std::string& text);
