#pragma once

#include "drc/rules/Rule.h"

// A rule of one of the two kinds that keep, for each signal pin, the supply pins that serve as its references.
class CDRCPinRefRule : public CDRCRule
{
public:
    using CDRCRule::CDRCRule;

    // In the order in which they were added.
    SCC_Array<ODB_DRCPinPowerReference> GetPinRefs() const;
    int GetPinRefCount() const;
    ODB_DRCPinPowerReference GetPinRef(int index) const;
    // Invalid when the pin has none. Takes constant time.
    ODB_DRCPinPowerReference FindPinRef(const ODB_DRCPin& signalPin) const;
    // The index of the pin's reference; a new one is empty and not confirmed. -1 on failure.
    int FindOrAddPinRef(const ODB_DRCPin& signalPin) const;

    // Gives every IC pin of the active nets that has no reference yet the one of its component's model.
    // Returns the pins for which the model names no pin on a power-supply net.
    SCC_Array<ODB_DRCPin> AssignPinRefsFromBoard() const;
};
