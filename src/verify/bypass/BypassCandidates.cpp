/*
 * Finds what joins the copper blots of the supply nets that have areas. The blots of these nets
 * are made first, because the later steps look them up. Vias and multi-pad pins then become
 * candidates with one conductor, and two-pin capacitors between such nets become candidates with
 * two. ConductorBuilder groups the places where a conductor meets copper by blot, and Keep drops
 * the candidates that join nothing. A throw from checkCancel ends the search without a result.
 */
#include "verify/bypass/BypassCandidates.h"

#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>

namespace
{

bool IsPlaneNet(const ODB_DRCNet& net)
{
    return net.IsPowerSupply() && net.GetAreaCount() != 0;
}

bool IsBypassComponent(const ODB_DRCComp& comp)
{
    // Both pins must be on nets with planes; a capacitor from a supply net to a signal net does
    // not count.
    return comp.GetType() == iBoardComponent::COMPONENT_CAPACITOR && comp.GetPinCount() == 2 &&
           std::ranges::all_of(PinsOf(comp), IsPlaneNet, &ODB_DRCPin::GetNet);
}

// Gathers the contacts of one conductor of a candidate.
class ConductorBuilder
{
public:
    ConductorBuilder(BypassCandidate& candidate, int conductor, SYS_Point center)
        : contacts(candidate.contacts), conductor(conductor), center(center)
    {}

    template <class PinOrVia>
    void AddBlotsOf(const PinOrVia& item, const ODB_DRCBlot& except = {})
    {
        for (const ODB_DRCLayer& layer : MetalLayers())
        {
            if (!item.IsConnectedToLayer_i(layer))
                continue;
            if (const ODB_DRCBlot blot = item.GetBlot(layer); blot && blot != except)
                Add(blot, item.GetPosition());
        }
    }

    void AddFanOutVias(const ODB_DRCPin& pin, int searchDistance)
    {
        // Only the first pad's blot is searched, so the caller passes pins with exactly one pad.
        // That blot is then left out, so that a via adds only the other blots it reaches.
        const ODB_DRCBlot blot = (*PadsOf(pin).begin()).GetBlot();
        for (const ODB_DRCPad& pad : PadsOf(blot))
        {
            if (pad.IsViaPad() && Distance(pad.GetVia().GetPosition(), center) <= searchDistance)
                AddBlotsOf(pad.GetVia(), blot);
        }
    }

private:
    void Add(const ODB_DRCBlot& blot, SYS_Point position)
    {
        // A blot met again by the same conductor gets one more position, not a second contact.
        // With a pin at (0, 0) and a fan-out via at (30, 40), the centre stays at the pin and the
        // radius grows from 0 to 50.
        const auto found = std::ranges::find_if(
            contacts, [&](const BlotContact& each) { return each.conductor == conductor && each.blot == blot; });
        BlotContact& contact =
            found != contacts.end() ? *found : contacts.emplace_back(BlotContact{blot, conductor, {}, center});
        contact.positions.push_back(position);
        contact.radius = std::max(contact.radius, Distance(position, center));
    }

    std::vector<BlotContact>& contacts;
    int conductor;
    SYS_Point center;
};

template <class PinOrVia>
BypassCandidate MakeConductorCandidate(const PinOrVia& item)
{
    BypassCandidate candidate;
    ConductorBuilder(candidate, 0, item.GetPosition()).AddBlotsOf(item);
    return candidate;
}

BypassCandidate MakeComponentCandidate(const ODB_DRCComp& comp, int searchDistance)
{
    BypassCandidate candidate;
    int conductor = 0;
    for (const ODB_DRCPin& pin : PinsOf(comp))
    {
        ConductorBuilder builder(candidate, conductor++, pin.GetPosition());
        builder.AddBlotsOf(pin);
        if (pin.GetPadCount() == 1)
            builder.AddFanOutVias(pin, searchDistance);
    }
    return candidate;
}

// It takes two places to join anything.
void Keep(std::vector<BypassCandidate>& candidates, BypassCandidate candidate)
{
    // A via that meets one blot once is dropped; two blots, or one blot with two positions, are
    // enough.
    const std::vector<BlotContact>& contacts = candidate.contacts;
    if (contacts.size() > 1 || (contacts.size() == 1 && contacts.front().positions.size() > 1))
        candidates.push_back(std::move(candidate));
}

void AddNetCandidates(std::vector<BypassCandidate>& candidates, const ODB_DRCNet& net)
{
    for (const ODB_DRCVia& via : ViasOf(net))
        Keep(candidates, MakeConductorCandidate(via));
    for (const ODB_DRCPin& pin : PinsOf(net))
    {
        // Pins of bypass capacitors are left to the component pass, which keeps both pins in one
        // candidate.
        if (pin.GetPadCount() >= 2 && !IsBypassComponent(pin.GetComp()))
            Keep(candidates, MakeConductorCandidate(pin));
    }
}

// Answers with the nets that have planes.
std::vector<ODB_DRCNet> PreparePowerNetBlots(const std::function<void()>& checkCancel)
{
    std::vector<ODB_DRCNet> planeNets;
    for (const ODB_DRCAssNet& assNet : All<ODB_DRCAssNet>())
    {
        for (const ODB_DRCNet& net : assNet.GetPowerSupplyNets())
        {
            if (!IsPlaneNet(net))
                continue;
            checkCancel();
            net.CreateBlots();
            planeNets.push_back(net);
        }
    }
    return planeNets;
}

} // namespace

std::vector<BypassCandidate> FindBypassCandidates(int searchDistance, const std::function<void()>& checkCancel)
{
    std::vector<BypassCandidate> candidates;
    for (const ODB_DRCNet& net : PreparePowerNetBlots(checkCancel))
        AddNetCandidates(candidates, net);
    for (const ODB_DRCComp& comp : All<ODB_DRCComp>())
    {
        if (!IsBypassComponent(comp))
            continue;
        checkCancel();
        Keep(candidates, MakeComponentCandidate(comp, searchDistance));
    }
    return candidates;
}
