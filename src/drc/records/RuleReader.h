#pragma once

#include "host/RulesData.h"

// Makes a rule, with its nets, classes and findings, in the default database.
// Nothing is made when its record cannot be read.
void ReadRuleRecord(const iDRCStoredRule& item);
