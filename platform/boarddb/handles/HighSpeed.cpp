/*
 * Answers the geometric and electrical questions of the high-speed checks from the records in the
 * database's store. Layers are addressed by their metal number, and electrical nets are reached
 * through the net that a trace, pad, area or from-to belongs to. Box queries take candidates from
 * a layer's index and then test them against the box. Results returned as spans refer to the
 * store's own data, so they must not be kept beyond a change to it.
 */
#include "host/HighSpeed.h"

#include "boarddb/Contacts.h"
#include "boarddb/handles/Access.h"

#include <algorithm>

using namespace boarddb;

namespace
{

// Metal numbers are indexes from 0: with four metal layers, 0 to 3 are found, while -1 and 4 are
// passed to Read as null.
const Layer& MetalLayer(const DBS_Database& database, int number)
{
    const std::vector<Layer*>& layers = database.GetStore().metalLayers;
    return Read(number >= 0 && number < std::ssize(layers) ? layers[number] : nullptr);
}

ODB_DRCENet ENetOf(const Net* net)
{
    return ODB_DRCENet(Read(net).eNet);
}

} // namespace

ODB_DRCArea ODB_DRCMetalArea::GetArea() const
{
    return ODB_DRCArea(Read<MetalArea>(*this).area);
}

std::span<const layer_stackup_pars> ODB_DRCHighSpeed::GetStackupLayerPars() const
{
    return database->GetStore().stackup;
}

std::array<int, 2> ODB_DRCHighSpeed::GetTraceRefPlaneLayers(int layer) const
{
    // Gives the metal numbers of the nearest sheets, the one above first.
    const auto [above, below] = MetalLayer(*database, layer).nearestSheet;
    return {Read(above).metal, Read(below).metal};
}

std::optional<KTreeParam> ODB_DRCHighSpeed::GetKTreeParam() const
{
    const Store& store = database->GetStore();
    // Without an extent there is nothing to span a tree over, so the caller gets no parameters
    // instead of an empty box.
    if (!store.extent)
        return std::nullopt;
    return KTreeParam{*store.extent, store.indexStep};
}

// Only looks up the electrical net already linked to the associated net; this call creates none.
ODB_DRCENet ODB_DRCHighSpeed::GetCreateEnetHandle(const ODB_DRCAssNet& assNet) const
{
    return ODB_DRCENet(Read<AssNet>(assNet).eNet);
}

ODB_DRCENet ODB_DRCHighSpeed::GetDiffTwinENet(const ODB_DRCENet& eNet) const
{
    return ODB_DRCENet(Read<ENet>(eNet).twin);
}

bool ODB_DRCHighSpeed::IsSupplyNet(const ODB_DRCENet& eNet) const
{
    return Read<ENet>(eNet).isSupply;
}

std::span<const ODB_DRCPath> ODB_DRCHighSpeed::GetENetTraces(const ODB_DRCENet& eNet) const
{
    return Read<ENet>(eNet).traces;
}

std::span<const ODB_DRCPadStack> ODB_DRCHighSpeed::GetENetPads(const ODB_DRCENet& eNet) const
{
    return Read<ENet>(eNet).pads;
}

std::span<const ODB_DRCFromTo> ODB_DRCHighSpeed::GetENetFromTos(const ODB_DRCENet& eNet) const
{
    return Read<ENet>(eNet).fromTos;
}

ODB_DRCENet ODB_DRCHighSpeed::GetElecNet(const ODB_DRCPath& trace) const
{
    return ENetOf(Read<Path>(trace).net);
}

ODB_DRCENet ODB_DRCHighSpeed::GetElecNet(const ODB_DRCPadStack& pad) const
{
    return ENetOf(Read<PadStack>(pad).net);
}

ODB_DRCENet ODB_DRCHighSpeed::GetElecNet(const ODB_DRCMetalArea& area) const
{
    // A metal area has no net of its own here; it is found through the area it was made from.
    return ENetOf(Read<Area>(area.GetArea()).net);
}

ODB_DRCENet ODB_DRCHighSpeed::GetElecNet(const ODB_DRCFromTo& fromTo) const
{
    return ENetOf(Read<FromTo>(fromTo).net);
}

int ODB_DRCHighSpeed::GetTraceLayer(const ODB_DRCPath& trace) const
{
    return Read(Read<Path>(trace).layer).metal;
}

// One clearance from the store applies to all traces, so the argument has no influence.
int ODB_DRCHighSpeed::GetTraceAreaClearance(const ODB_DRCPath& /*trace*/) const
{
    return database->GetStore().clearance;
}

std::span<const SegmentCoord> ODB_DRCHighSpeed::GetTraceSegments(const ODB_DRCPath& trace) const
{
    return Read<Path>(trace).segments;
}

std::vector<ODB_DRCPath> ODB_DRCHighSpeed::GetCouplingTraces(const DB_Box& box, int layer) const
{
    // The segments of one path follow each other in the list.
    std::vector<ODB_DRCPath> traces;
    // Because of that order, comparing with the last path added is enough to avoid duplicates:
    // hits on paths P, P, Q give P, Q.
    for (const Segment* segment : MetalLayer(*database, layer).segments.Find(box))
    {
        const bool isNew = traces.empty() || traces.back().GetRecord() != segment->path;
        // Find gives candidates, so the segment's own box is tested too. A path is added at its
        // first segment that passes, even if earlier ones failed.
        if (isNew && BoxOf(segment->ends.first, segment->ends.second).Meets(box))
            traces.emplace_back(segment->path);
    }
    return traces;
}

ePcbType ODB_DRCHighSpeed::PcbType(const ODB_DRCPadStack& pad) const
{
    return Read<PadStack>(pad).type;
}

PadStackPlace ODB_DRCHighSpeed::GetPadStackLayersAndCoord(const ODB_DRCPadStack& pad) const
{
    const PadStack& stack = Read<PadStack>(pad);
    const Pad* first = stack.pads.Next(nullptr);
    // Without pads there is no first layer, and the default result leaves out the position as
    // well.
    if (!first)
        return {};
    // The last layer is derived from the pad count: a first pad on metal 2 and three pads give 2
    // to 4. This relies on the pads being listed upwards on consecutive metal layers.
    return {first->layer->metal, first->layer->metal + static_cast<int>(stack.pads.GetCount()) - 1, stack.position};
}

std::vector<int> ODB_DRCHighSpeed::GetConnectedLayers(const ODB_DRCPadStack& pad) const
{
    std::vector<int> layers;
    for (Pad* onLayer : Read<PadStack>(pad).pads)
        if (IsConnected(*onLayer))
            layers.push_back(onLayer->layer->metal);
    return layers;
}

PadStackHole ODB_DRCHighSpeed::GetPadStackHole(const ODB_DRCPadStack& pad) const
{
    const int drill = Read<PadStack>(pad).drill;
    // The flag tells whether there is a hole at all; a drill of 0 means none.
    return {ToMeters(drill), drill > 0};
}

PadStackGeometry ODB_DRCHighSpeed::GetPadStackGeometry(const ODB_DRCPadStack& pad, int layer) const
{
    const PadStack& stack = Read<PadStack>(pad);
    // The geometry is shared by the whole stack. The layer only decides whether it applies: where
    // the stack has no pad, a default geometry is returned.
    return stack.FindPad(&MetalLayer(*database, layer)) ? stack.geometry : PadStackGeometry();
}

FromToPars ODB_DRCHighSpeed::GetFromToPars(const ODB_DRCFromTo& fromTo) const
{
    return Read<FromTo>(fromTo).pars;
}

std::vector<ODB_DRCMetalArea> ODB_DRCHighSpeed::GetCouplingMetalAreas(const DB_Box& box, int firstLayer,
                                                                      int lastLayer) const
{
    std::vector<ODB_DRCMetalArea> areas;
    for (const Layer* layer : database->GetStore().metalLayers)
    {
        // Both limits are included: 1 to 3 covers three layers, and equal limits cover one.
        if (layer->metal < firstLayer || layer->metal > lastLayer)
            continue;
        for (MetalArea* area : layer->metalAreas.Find(box))
            if (area->ring->Meets(box))
                areas.emplace_back(area);
    }
    return areas;
}

eMetalAreaType ODB_DRCHighSpeed::GetAreaType(const ODB_DRCMetalArea& area) const
{
    return Read<MetalArea>(area).type;
}

int ODB_DRCHighSpeed::GetAreaLayer(const ODB_DRCMetalArea& area) const
{
    return Read(Read<Area>(area.GetArea()).layer).metal;
}

std::span<const SYS_Point> ODB_DRCHighSpeed::GetMetalAreaVertices(const ODB_DRCMetalArea& area) const
{
    // The ring is followed without a test of its own, so an empty handle has to be caught first.
    return area ? Read<MetalArea>(area).ring->GetVertices() : std::span<const SYS_Point>();
}

DB_Box ODB_DRCHighSpeed::GetMetalAreaBox(const ODB_DRCMetalArea& area) const
{
    return area ? Read<MetalArea>(area).ring->GetBox() : DB_Box();
}

// The result describes the first area relative to the second. Only a direct parent link counts, so
// an area and its grandparent come out as PRIORITY_UNRELATED.
eAreaPriority ODB_DRCHighSpeed::GetAreaPriority(const ODB_DRCMetalArea& a, const ODB_DRCMetalArea& b) const
{
    const MetalArea& first = Read<MetalArea>(a);
    const MetalArea& second = Read<MetalArea>(b);
    if (second.parent == &first)
        return PRIORITY_PARENT;
    return first.parent == &second ? PRIORITY_CHILD : PRIORITY_UNRELATED;
}
