/*
 * Gathers the pins and vias of the context's e-nets as records, sorts them by position, and makes
 * an edge with geometry and nodes from each. An unconnected pin gets an edge only if it sits on a
 * via. The sorting makes this a matter of looking at the record before, as a via precedes a pin at
 * its place.
 */
#include "tracemodeler/builder/PadEdges.h"

#include "tracemodeler/context/Context.h"
#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>

namespace
{

struct PadRecord
{
    bool isPin = false;
    ODB_DRCPadStack pad;
    PadStackPlace place;
    std::vector<int> connectedLayers;
    bool isUnconnectedPin = false;
};

// A pin counts as connected by a layer or by a from-to that ends at its position, on whatever
// layer. The from-tos are walked only when it has no connected layer.
bool IsPinConnected(const PadRecord& pin, const ODB_DRCHighSpeed& provider)
{
    const auto endsAtPin = [&](const ODB_DRCFromTo& fromTo) {
        const FromToPars pars = provider.GetFromToPars(fromTo);
        return pars.first == pin.place.position || pars.second == pin.place.position;
    };
    return !pin.connectedLayers.empty() ||
           std::ranges::any_of(provider.GetENetFromTos(provider.GetElecNet(pin.pad)), endsAtPin);
}

// By position; a via comes before a pin at the same place.
std::vector<PadRecord> CollectPads(const cTMContext& context)
{
    const ODB_DRCHighSpeed& provider = *context.provider;
    std::vector<PadRecord> records;
    for (const ODB_DRCENet& eNet : context.eNets)
        for (const ODB_DRCPadStack& pad : provider.GetENetPads(eNet))
        {
            PadRecord record = {provider.PcbType(pad) == PCB_PIN, pad, provider.GetPadStackLayersAndCoord(pad),
                                provider.GetConnectedLayers(pad)};
            // Set last, because the test reads the other fields. It stays false for a via, even
            // one without connected layers.
            record.isUnconnectedPin = record.isPin && !IsPinConnected(record, provider);
            records.push_back(std::move(record));
        }
    // False sorts before true, which puts the via first.
    std::ranges::stable_sort(records, {},
                             [](const PadRecord& record) { return std::pair(record.place.position, record.isPin); });
    return records;
}

std::unique_ptr<cTMPadEdge> NewPadEdge(const PadRecord& record)
{
    if (record.isPin)
        return std::make_unique<cTMPinEdge>(record.pad);
    return std::make_unique<cTMViaEdge>(record.pad);
}

void AddPadEdge(const cTMContext& context, const PadRecord& record)
{
    const PadStackPlace& place = record.place;
    cTMPadEdge& edge = context.graph->AddEdge(NewPadEdge(record));
    edge.geometry.place = place;
    edge.geometry.hole = context.provider->GetPadStackHole(record.pad);

    // Runs from the last layer down to the first: 4, 3, 2, 1 for a pad on layers 1 to 4. For an
    // unconnected pin it starts at the first layer and so runs once.
    for (int layer = record.isUnconnectedPin ? place.firstLayer : place.lastLayer; layer >= place.firstLayer; --layer)
        edge.geometry.layers.push_back({layer, context.provider->GetPadStackGeometry(record.pad, layer)});
    // An unconnected pin has no connected layers, so its node goes on its first layer; otherwise
    // it would have none.
    for (const int layer : record.isUnconnectedPin ? std::vector{place.firstLayer} : record.connectedLayers)
        edge.AttachNode(context.graph->FindOrAddNode(place.position, layer, *context.spatialIndex, 0).node);
}

} // namespace

void AddPadEdges(const cTMContext& context)
{
    const PadRecord* previous = nullptr;
    for (const PadRecord& record : CollectPads(context))
    {
        const bool isOnVia = previous && !previous->isPin && previous->place.position == record.place.position;
        if (!record.isUnconnectedPin || isOnVia)
            AddPadEdge(context, record);
        previous = &record;
    }
}
