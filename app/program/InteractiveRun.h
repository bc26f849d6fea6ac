#pragma once

#include "app/files/RulesFile.h"
#include "app/program/CommandLine.h"

// Shows the board and the DRC Manager window until the user has closed both. Returns the rules as saved.
// Throws when there is no display, when a file cannot be read, or when the last save has failed.
std::vector<StoredRule> RunInteractively(const CommandLine& commandLine);
