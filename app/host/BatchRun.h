#pragma once

#include "app/files/RulesFile.h"
#include "app/host/CommandLine.h"

// Presses Run or Validate and then OK, saves the rules file, and prints one line for each finding. Returns the rules
// as saved. Throws when a file cannot be read or saved, and has then changed none.
std::vector<StoredRule> RunBatch(const CommandLine& commandLine);
