/*
 * Turns a net's separate copper shapes into connected pieces, the blots. CollectCopper sorts
 * areas, pads and stroked path segments by metal layer; CreateBlotsOn then unites each layer's
 * shapes, stores every piece as a blot in the store and the layer, and links the net's pads to
 * them.
 */
#include "boarddb/Blots.h"

#include "boarddb/geometry/Union.h"
#include "boarddb/store/Store.h"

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
    // Indexed by Layer::metal, not by a position that counts the dielectrics.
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
        // A path without segments still has copper: a stroke of no length at its start, as wide as
        // the path.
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
        // Find goes by boxes, so it can return a blot whose box covers the centre while its shape
        // does not, as in the notch of an L. A pad whose centre is in no blot is left unjoined.
        if (blot->shape.Contains(centre))
        {
            pad.blot = blot;
            blot->pads.Append(pad);
            return;
        }
    }
}

void CreateBlotsOn(Layer& layer, Net& net, const LayerCopper& copper)
{
    // Holds this net's pieces alone, whereas layer.blots gathers those of other nets too, so a pad
    // can't join another net's blot.
    SpatialList<Blot> created;
    for (DB_GeomGroup& piece : Unite(copper.areas, copper.polygons))
    {
        Blot& blot = net.store->blots.Create();
        blot.net = &net;
        blot.shape = std::move(piece);
        // The box comes from blot.shape because piece has been moved from.
        created.Add(&blot, blot.shape.GetBox());
        layer.blots.Add(&blot, blot.shape.GetBox());
    }
    // Only after the loop above, when every piece that could hold a pad exists.
    for (Pad* pad : copper.pads)
        JoinBlot(*pad, created);
}

} // namespace

void CreateBlots(Net& net)
{
    if (net.hasBlots)
        return;
    net.hasBlots = true;
    const std::vector<LayerCopper> copper = CollectCopper(net);
    for (Layer* layer : net.store->metalLayers)
        CreateBlotsOn(*layer, net, copper[layer->metal]);
}

} // namespace boarddb
