#pragma once

#include "drc/records/NameIndex.h"
#include "drc/rules/PinRefRule.h"

#include <string_view>
#include <unordered_map>

// Reads the pin reference lines of one rule's record.
class PinRefReader
{
public:
    explicit PinRefReader(const CDRCPinRefRule& rule) : rule(rule) {}

    // The text is as in `"U1" "A3", H="B1", L="B2"`. Pins that the board does not have are left out.
    void Read(std::string_view text);

private:
    const NameIndex<ODB_DRCPin>& GetPinsOf(const std::string& compName);

    CDRCPinRefRule rule;
    NameIndex<ODB_DRCComp> comps;
    std::unordered_map<ODB_DRCComp, NameIndex<ODB_DRCPin>> pinsByComp;
};
