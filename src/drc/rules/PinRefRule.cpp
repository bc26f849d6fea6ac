/*
 * Keeps a rule's pin references in its user data and can fill them from the board's component
 * models. The references stand in an array, and a map from signal pin to array index makes lookups
 * fast; FindOrAddPinRef extends both together. AssignPinRefsFromBoard walks the active nets, asks
 * SupplyPinFinder for the supply pins of each IC pin without a reference, and stores the result
 * through AddPinRef. Pins for which nothing is found are handed back to the caller.
 */
#include "drc/rules/PinRefRule.h"

#include "drc/rules/RuleUserData.h"
#include "host/Ranges.h"
#include "system/Assert.h"

#include <unordered_map>
#include <vector>

namespace
{

struct SupplyPins
{
    std::vector<ODB_DRCPin> high;
    std::vector<ODB_DRCPin> low;
};

// Answers from the components' models, looking through the pins of each component only once.
class SupplyPinFinder
{
public:
    SupplyPins Find(const ODB_DRCComp& comp, const ODB_DRCPin& signalPin)
    {
        const iBoardComponent* model = comp.GetBoardDataInterface();
        const iBoardPin* boardPin = signalPin.GetBoardDataInterface();
        // A component without a model, a pin without board data or a model without a description
        // gives two empty lists, and the component's pins are not indexed for it.
        const auto description = model && boardPin ? model->DescribePowerReference(*boardPin) : nullptr;
        if (!description)
            return {};
        const PinIndex& index = GetSupplyPinsOf(comp);
        return {Select(index, description->high), Select(index, description->low)};
    }

private:
    using PinIndex = std::unordered_map<const iBoardPin*, ODB_DRCPin>;

    const PinIndex& GetSupplyPinsOf(const ODB_DRCComp& comp)
    {
        // try_emplace adds an empty index on the first request only. A component without supply
        // pins thus keeps its empty index and is not searched again. The cache lives as long as
        // the finder, so a net that becomes a power supply meanwhile would go unnoticed.
        const auto [entry, isNew] = indexes.try_emplace(comp);
        if (isNew)
        {
            for (const ODB_DRCPin& pin : PinsOf(comp))
            {
                if (pin.GetNet().IsPowerSupply())
                    entry->second.emplace(pin.GetBoardDataInterface(), pin);
            }
        }
        return entry->second;
    }

    // Keeps the model's order and drops pins that are not in the index. If the model names three
    // pins and one of them is on a signal net, two remain.
    static std::vector<ODB_DRCPin> Select(const PinIndex& index, const std::vector<const iBoardPin*>& boardPins)
    {
        std::vector<ODB_DRCPin> pins;
        for (const iBoardPin* boardPin : boardPins)
        {
            if (const auto found = index.find(boardPin); found != index.end())
                pins.push_back(found->second);
        }
        return pins;
    }

    std::unordered_map<ODB_DRCComp, PinIndex> indexes;
};

bool IsChipPin(const ODB_DRCPin& pin)
{
    const ODB_DRCComp comp = pin.GetComp();
    SSM_ASSERT(comp.IsValid(), "Components and pins should be loaded!!!");
    // The component is tested again after the assertion, so a pin without one counts as not being
    // on a chip.
    return comp && comp.GetType() == iBoardComponent::COMPONENT_IC;
}

void AddPinRef(const CDRCPinRefRule& rule, const ODB_DRCPin& signalPin, const SupplyPins& supplies)
{
    const int index = rule.FindOrAddPinRef(signalPin);
    if (index < 0)
    {
        SSM_FAIL("Cannot initialize PinPowerReference instance!");
        return;
    }
    const ODB_DRCPinPowerReference reference = rule.GetPinRef(index);
    // The reference was derived from the model, not confirmed by the user.
    reference.SetUserConfirmedValue(false);
    for (const ODB_DRCPin& pin : supplies.high)
        reference.IncludePowerHighReferencePin(pin);
    for (const ODB_DRCPin& pin : supplies.low)
        reference.IncludePowerLowReferencePin(pin);
}

} // namespace

SCC_Array<ODB_DRCPinPowerReference> CDRCPinRefRule::GetPinRefs() const
{
    const CDRCRuleUserData* data = GetUserData();
    return data ? data->pinRefs : SCC_Array<ODB_DRCPinPowerReference>();
}

int CDRCPinRefRule::GetPinRefCount() const
{
    const CDRCRuleUserData* data = GetUserData();
    return data ? static_cast<int>(data->pinRefs.GetCount()) : 0;
}

ODB_DRCPinPowerReference CDRCPinRefRule::GetPinRef(int index) const
{
    const CDRCRuleUserData* data = GetUserData();
    // The index must lie between 0 and GetPinRefCount() - 1, as FindOrAddPinRef returns it.
    return data ? data->pinRefs[index] : ODB_DRCPinPowerReference();
}

ODB_DRCPinPowerReference CDRCPinRefRule::FindPinRef(const ODB_DRCPin& signalPin) const
{
    const CDRCRuleUserData* data = GetUserData();
    if (!data)
        return {};
    const auto found = data->pinRefIndexes.find(signalPin);
    return found == data->pinRefIndexes.end() ? ODB_DRCPinPowerReference() : data->pinRefs[found->second];
}

int CDRCPinRefRule::FindOrAddPinRef(const ODB_DRCPin& signalPin) const
{
    CDRCRuleUserData* data = GetUserData();
    if (!data || !signalPin)
        return -1;
    if (const auto found = data->pinRefIndexes.find(signalPin); found != data->pinRefIndexes.end())
        return found->second;

    // Created before either container is touched, so a failure leaves array and map in step.
    const ODB_DRCPinPowerReference reference = ODB_DRCPinPowerReference::Create(signalPin);
    if (!reference)
        return -1;
    // The count must be read before Add: with two references stored, the new one gets index 2,
    // which is where Add puts it. A wrong index in the map would make FindPinRef answer with
    // another pin's reference.
    const int index = GetPinRefCount();
    data->pinRefs.Add(reference);
    data->pinRefIndexes.emplace(signalPin, index);
    return index;
}

SCC_Array<ODB_DRCPin> CDRCPinRefRule::AssignPinRefsFromBoard() const
{
    SCC_Array<ODB_DRCPin> unresolved;
    SupplyPinFinder finder;
    for (const ODB_DRCNet& net : GetRule().CreateRuleActiveNetsList())
    {
        for (const ODB_DRCPin& pin : PinsOf(net))
        {
            // Existing references are left alone, including those a user has confirmed, so calling
            // this again only deals with pins that still have none.
            if (FindPinRef(pin) || !IsChipPin(pin))
                continue;
            const SupplyPins supplies = finder.Find(pin.GetComp(), pin);
            // One supply pin on either side is enough for a reference. An unresolved pin gets none
            // and is therefore tried again at the next call.
            if (supplies.high.empty() && supplies.low.empty())
                unresolved.Add(pin);
            else
                AddPinRef(*this, pin, supplies);
        }
    }
    return unresolved;
}
