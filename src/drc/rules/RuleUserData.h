#pragma once

#include "drc/rules/RuleKinds.h"
#include "host/RuleHandles.h"

#include <array>
#include <memory>
#include <unordered_map>

// The parameter object of a built-in rule. A kind leaves alone what it does not have.
struct CDRCRuleUserData final : iDRCAttributeUserData
{
    std::unique_ptr<iDRCAttributeUserData> Clone() const override { return std::make_unique<CDRCRuleUserData>(*this); }

    std::array<double, PARAM_COUNT> values{};
    bool resolved = false;

    SCC_Array<ODB_DRCPinPowerReference> pinRefs;
    // Where in pinRefs each signal pin has its reference.
    std::unordered_map<ODB_DRCPin, int> pinRefIndexes;
};
