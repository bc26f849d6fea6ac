#include "boarddb/Blots.h"

#include "boarddb/geometry/Union.h"
#include "boarddb/store/Store.h"

#include <algorithm>
#include <future>

namespace boarddb
{
namespace
{

// What a net has on one layer.
struct LayerCopper
{
    std::vector<const DB_GeomGroup*> areas;
    std::vector<Polygon> polygons;
    std::vector<Pad*> pads;
};

// By the number of the metal layer.
std::vector<LayerCopper> CollectCopper(const Net& net)
{
    std::vector<LayerCopper> copper(net.store->metalLayers.size());
    const auto addPads = [&](const PadStack& stack) {
        const Polygon polygon = stack.shape.ToPolygon();
        for (Pad* pad : stack.pads)
        {
            copper[pad->layer->metal].polygons.push_back(polygon);
            copper[pad->layer->metal].pads.push_back(pad);
        }
    };
    for (const Pin* pin : net.pins)
        addPads(*pin);
    for (const Via* via : net.vias)
        addPads(*via);
    for (const Area* area : net.areas)
        copper[area->layer->metal].areas.push_back(&area->shape);
    for (const Path* path : net.paths)
    {
        std::vector<Polygon>& polygons = copper[path->layer->metal].polygons;
        for (const SegmentCoord& segment : path->segments)
            polygons.push_back(StrokePolygon(segment.first, segment.second, path->width / 2.0));
        if (path->segments.empty())
            polygons.push_back(StrokePolygon(path->ends.start, path->ends.start, path->width / 2.0));
    }
    return copper;
}

void JoinBlot(Pad& pad, const SpatialList<Blot>& blots)
{
    const SYS_Point centre = pad.stack->position;
    for (Blot* blot : blots.Find({centre, centre}))
    {
        if (blot->shape.Contains(centre))
        {
            pad.blot = blot;
            blot->pads.Append(pad);
            return;
        }
    }
}

void CreateBlotsOn(Layer& layer, Net& net, const LayerCopper& copper, std::vector<DB_GeomGroup> pieces)
{
    SpatialList<Blot> created;
    for (DB_GeomGroup& piece : pieces)
    {
        Blot& blot = net.store->blots.Create();
        blot.net = &net;
        blot.shape = std::move(piece);
        created.Add(&blot, blot.shape.GetBox());
        layer.blots.Add(&blot, blot.shape.GetBox());
    }
    for (Pad* pad : copper.pads)
        JoinBlot(*pad, created);
}

// By the number of the metal layer.
std::vector<std::vector<DB_GeomGroup>> UniteEach(const std::vector<LayerCopper>& copper)
{
    std::vector<std::vector<DB_GeomGroup>> pieces;
    for (const LayerCopper& layer : copper)
        pieces.push_back(Unite(layer.areas, layer.polygons));
    return pieces;
}

// Empty when the net's copper was not united ahead.
std::vector<std::vector<DB_GeomGroup>> TakeUnitedAhead(Store& store, const Net& net)
{
    if (store.unitingAhead.valid())
        store.unitedAhead = store.unitingAhead.get();
    const auto found = std::ranges::find(store.unitedAhead, &net, &UnitedCopper::net);
    if (found == store.unitedAhead.end())
        return {};
    std::vector<std::vector<DB_GeomGroup>> layers = std::move(found->layers);
    store.unitedAhead.erase(found);
    return layers;
}

} // namespace

void UniteSupplyCopperAhead(Store& store)
{
    std::vector<std::pair<const Net*, std::vector<LayerCopper>>> nets;
    for (const Net* net : store.nets)
    {
        if (net->source->voltage && net->areas.GetCount() != 0 && !net->hasBlots)
            nets.emplace_back(net, CollectCopper(*net));
    }
    if (nets.empty())
        return;
    // A net whose union fails is left to CreateBlots, which meets the failure again.
    store.unitingAhead = std::async(std::launch::async, [nets = std::move(nets)] {
        std::vector<UnitedCopper> united;
        for (const auto& [net, copper] : nets)
        {
            try
            {
                united.push_back({net, UniteEach(copper)});
            }
            catch (...)
            {}
        }
        return united;
    });
}

void CreateBlots(Net& net)
{
    if (net.hasBlots)
        return;
    net.hasBlots = true;
    const std::vector<LayerCopper> copper = CollectCopper(net);
    std::vector<std::vector<DB_GeomGroup>> pieces = TakeUnitedAhead(*net.store, net);
    if (pieces.empty())
        pieces = UniteEach(copper);
    for (Layer* layer : net.store->metalLayers)
        CreateBlotsOn(*layer, net, copper[layer->metal], std::move(pieces[layer->metal]));
}

} // namespace boarddb
