#pragma once

#include "app/files/RulesFile.h"
#include "app/program/CommandLine.h"

// Presses Run or Validate and then OK, prints one line for each finding, and saves the rules file. Returns the rules
// as saved. Throws when a file cannot be read or saved, or holds a rule that the module cannot read, and has then
// saved nothing.
std::vector<StoredRule> RunBatch(const CommandLine& commandLine);
