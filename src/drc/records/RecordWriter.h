#pragma once

#include "host/RuleHandles.h"

#include <string>

// The texts as which the host stores rules and findings. Names stand between quotes, without escaping, and with a
// blank for each line feed.

// Empty for a rule of an unknown type.
std::string WriteRuleRecord(const ODB_DRCRule& rule);
std::string WriteErrorRecord(const ODB_DRCError& error);
std::string WriteValidationErrorRecord(const ODB_DRCValidationError& error);
