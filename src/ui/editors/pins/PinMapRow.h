#pragma once

#include "drc/rules/PinRefRule.h"

// One row of a pin map: a signal pin, or the component or the net under which pins are grouped. Exactly one of the
// first three handles is valid.
struct PinMapRow
{
    ODB_DRCPin pin;
    ODB_DRCComp component;
    ODB_DRCNet net;
    // Invalid while the rule has none for the pin.
    ODB_DRCPinPowerReference powerRef;
    // A group whose pins are hidden, or such a pin.
    bool collapsed = false;
    bool selected = false;
    // A pin that counts as selected because its component is.
    bool groupSelected = false;

    // Adds a reference for the pin to the rule, unless it has one.
    const ODB_DRCPinPowerReference& RequirePowerRef(const CDRCPinRefRule& rule)
    {
        if (!powerRef)
            powerRef = rule.GetPinRef(rule.FindOrAddPinRef(pin));
        return powerRef;
    }
};
