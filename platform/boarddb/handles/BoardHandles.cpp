/*
 * Answers the calls made on handles from the records behind them. Getters go through Read, which
 * puts a blank record in place of a missing one, so they need no null checks of their own.
 * Iteration goes through Step, which moves the handle itself and reports whether it found a
 * record. A few calls do more than read: SetFlags and CreateBlots act on the net's record, and
 * GetGraph builds the graph when it is first asked for.
 */
#include "host/BoardHandles.h"

#include "boarddb/Blots.h"
#include "boarddb/Contacts.h"
#include "boarddb/NetGraph.h"
#include "boarddb/handles/Access.h"

using namespace boarddb;

namespace
{

// A layer on which the stack has no pad counts as not connected.
bool IsConnectedOn(const PadStack& stack, const ODB_DRCLayer& layer)
{
    Pad* pad = stack.FindPad(Find<Layer>(layer));
    return pad && IsConnected(*pad);
}

ODB_DRCBlot BlotOn(const PadStack& stack, const ODB_DRCLayer& layer)
{
    return ODB_DRCBlot(Read(stack.FindPad(Find<Layer>(layer))).blot);
}

// An invalid net and a net without a source both end at the blank BoardNet, so the getters that
// use this need no checks.
const BoardNet& SourceOf(const ODB_DRCNet& net)
{
    return Read(Read<Net>(net).source);
}

template <class Map>
typename Map::mapped_type FindBySource(const Map& records, typename Map::key_type source)
{
    // Uses find, since the map is const and an unknown source must not gain an entry. The null
    // that results becomes an invalid handle.
    const auto found = records.find(source);
    return found == records.end() ? nullptr : found->second;
}

} // namespace

long ODB_DRCLayer::GetObjectCount()
{
    return ReadDefaultStore().layers.GetCount();
}

bool ODB_DRCLayer::GetNext()
{
    return Step<Layer>(*this, ReadDefaultStore().layers);
}

bool ODB_DRCLayer::GetNextMetal()
{
    // GetNext has to come first: at the end it stops the loop before the type of a blank record is
    // looked at. The loop thus ends on a layer that is not dielectric or on an invalid handle, and
    // IsValid tells which.
    while (GetNext() && GetLayerType() == LAYER_DIELECTRIC)
    {}
    return IsValid();
}

int ODB_DRCLayer::GetStackupIndex() const
{
    // An invalid handle gets -1 instead of the index in the blank record.
    return IsValid() ? Read<Layer>(*this).index : -1;
}

eLayerType ODB_DRCLayer::GetLayerType() const
{
    return Read<Layer>(*this).type;
}

double ODB_DRCLayer::GetThickness() const
{
    // The second Read covers a layer that has no source.
    return Read(Read<Layer>(*this).source).thickness;
}

long ODB_DRCLayer::GetAreaCount() const
{
    return Read<Layer>(*this).areaCount;
}

const iBoardStackupLayer* ODB_DRCLayer::GetBoardDataInterface() const
{
    return Read<Layer>(*this).source;
}

long ODB_DRCNet::GetObjectCount()
{
    return ReadDefaultStore().nets.GetCount();
}

ODB_DRCNet ODB_DRCNet::GetByBoardDataInterface(const iBoardNet* net)
{
    return ODB_DRCNet(FindBySource(ReadDefaultStore().netsBySource, net));
}

bool ODB_DRCNet::GetNext()
{
    return Step<Net>(*this, ReadDefaultStore().nets);
}

bool ODB_DRCNet::GetNextPin(ODB_DRCPin& pin) const
{
    // The pin passed in is both the place reached so far and the result, so callers hand it back
    // unchanged to go on.
    return Step<Pin>(pin, Read<Net>(*this).pins);
}

bool ODB_DRCNet::GetNextVia(ODB_DRCVia& via) const
{
    return Step<Via>(via, Read<Net>(*this).vias);
}

bool ODB_DRCNet::GetNextPath(ODB_DRCPath& path) const
{
    return Step<Path>(path, Read<Net>(*this).paths);
}

long ODB_DRCNet::GetPathCount() const
{
    return Read<Net>(*this).paths.GetCount();
}

long ODB_DRCNet::GetAreaCount() const
{
    return Read<Net>(*this).areas.GetCount();
}

ODB_DRCAssNet ODB_DRCNet::GetAssNet() const
{
    return ODB_DRCAssNet(Read<Net>(*this).assNet);
}

eDiffBranch ODB_DRCNet::GetDiffNetBranch() const
{
    return Read<Net>(*this).branch;
}

const iBoardNet* ODB_DRCNet::GetBoardDataInterface() const
{
    return Read<Net>(*this).source;
}

bool ODB_DRCNet::IsPowerSupply() const
{
    // What counts is that a voltage is set, not its value, so a net set to 0 volts is a supply.
    return SourceOf(*this).voltage.has_value();
}

double ODB_DRCNet::GetPowerSupplyVoltage() const
{
    // Zero stands both for a supply of 0 volts and for a net that is no supply; IsPowerSupply
    // tells them apart.
    return SourceOf(*this).voltage.value_or(0);
}

bool ODB_DRCNet::IsNetClock() const
{
    return SourceOf(*this).clock;
}

bool ODB_DRCNet::IsNetIgnored() const
{
    return SourceOf(*this).ignored;
}

double ODB_DRCNet::GetNetFrequency() const
{
    return SourceOf(*this).frequency;
}

int ODB_DRCNet::GetFlags() const
{
    return Read<Net>(*this).flags;
}

void ODB_DRCNet::SetFlags(int flags) const
{
    // Const covers the handle only. The flags sit in the record, so every handle to this net sees
    // the change.
    Write<Net>(*this, &Net::flags, flags);
}

bool ODB_DRCNet::LoadNetPath_i() const
{
    // The loading is a side effect of GetGraph, which builds the graph for the whole associated
    // net. Calls for other nets of the same group then find it ready.
    return GetAssNet().GetGraph().IsValid();
}

bool ODB_DRCNet::CreateBlots() const
{
    // The qualified name is needed because the method hides the free function of the same name.
    if (Net* net = Find<Net>(*this))
        boarddb::CreateBlots(*net);
    // Tells only that the handle is valid, not that any blot came of it.
    return IsValid();
}

ODB_DRCNetClass ODB_DRCNetClass::GetByBoardDataInterface(const iBoardNetClass* netClass)
{
    return ODB_DRCNetClass(FindBySource(ReadDefaultStore().netClassesBySource, netClass));
}

bool ODB_DRCNetClass::GetNext()
{
    return Step<NetClass>(*this, ReadDefaultStore().netClasses);
}

bool ODB_DRCNetClass::GetNextNet(ODB_DRCNet& net) const
{
    return Step<Net>(net, Read<NetClass>(*this).nets);
}

const iBoardNetClass* ODB_DRCNetClass::GetBoardDataInterface() const
{
    return Read<NetClass>(*this).source;
}

bool ODB_DRCAssNet::GetNext()
{
    return Step<AssNet>(*this, ReadDefaultStore().assNets);
}

bool ODB_DRCAssNet::GetNextNet(ODB_DRCNet& net) const
{
    return Step<Net>(net, Read<AssNet>(*this).nets);
}

long ODB_DRCAssNet::GetNetCount() const
{
    return Read<AssNet>(*this).nets.GetCount();
}

bool ODB_DRCAssNet::IsDiffPairAssocNet() const
{
    // The pair is recognised by the twin of the eNet, and a missing eNet is read as a blank one.
    return Read(Read<AssNet>(*this).eNet).twin != nullptr;
}

ODB_DRCNet ODB_DRCAssNet::GetMainNetByName() const
{
    return ODB_DRCNet(Read<AssNet>(*this).mainNet);
}

SCC_Array<ODB_DRCNet> ODB_DRCAssNet::GetPowerSupplyNets() const
{
    SCC_Array<ODB_DRCNet> supplies;
    // As in IsPowerSupply, a net set to 0 volts is included.
    for (Net* net : Read<AssNet>(*this).nets)
        if (net->source->voltage)
            supplies.Add(ODB_DRCNet(net));
    return supplies;
}

ODB_DRCNetGraph ODB_DRCAssNet::GetGraph() const
{
    AssNet* assNet = Find<AssNet>(*this);
    // Built on the first request and kept in the record, so that all handles to this associated
    // net share one graph. Code that changes what the graph is built from must bear in mind that
    // later calls return the stored one.
    if (assNet && !assNet->graph)
        assNet->graph = &BuildNetGraph(*assNet);
    // Read is needed here because assNet is still null for an invalid handle.
    return ODB_DRCNetGraph(Read(assNet).graph);
}

bool ODB_DRCComp::GetNext()
{
    return Step<Comp>(*this, ReadDefaultStore().comps);
}

bool ODB_DRCComp::GetNextPin(ODB_DRCPin& pin) const
{
    return Step<Pin>(pin, Read<Comp>(*this).pins);
}

long ODB_DRCComp::GetPinCount() const
{
    return Read<Comp>(*this).pins.GetCount();
}

iBoardComponent::eComponentType ODB_DRCComp::GetType() const
{
    return Read(Read<Comp>(*this).source).type;
}

const iBoardComponent* ODB_DRCComp::GetBoardDataInterface() const
{
    return Read<Comp>(*this).source;
}

bool ODB_DRCPin::GetNextPad(ODB_DRCPad& pad) const
{
    return Step<Pad>(pad, Read<Pin>(*this).pads);
}

SYS_String ODB_DRCPin::GetFullName() const
{
    // Pin 7 of component U1 gives U1.7. An invalid pin gives an empty string, without the dot.
    return IsValid() ? SYS_String(GetComp().GetNamePtr()) + '.' + GetNamePtr() : SYS_String();
}

ODB_DRCComp ODB_DRCPin::GetComp() const
{
    return ODB_DRCComp(Read<Pin>(*this).comp);
}

ODB_DRCNet ODB_DRCPin::GetNet() const
{
    return ODB_DRCNet(Read<Pin>(*this).net);
}

SYS_Point ODB_DRCPin::GetPosition() const
{
    return Read<Pin>(*this).position;
}

long ODB_DRCPin::GetPadCount() const
{
    return Read<Pin>(*this).pads.GetCount();
}

ODB_DRCDiffPinPair ODB_DRCPin::GetDiffPinPair() const
{
    return ODB_DRCDiffPinPair(Read<Pin>(*this).pair);
}

bool ODB_DRCPin::IsConnectedToLayer_i(const ODB_DRCLayer& layer) const
{
    // Pins and vias are both handed over as pad stacks, so one helper serves the two.
    return IsConnectedOn(Read<Pin>(*this), layer);
}

ODB_DRCBlot ODB_DRCPin::GetBlot(const ODB_DRCLayer& layer) const
{
    return BlotOn(Read<Pin>(*this), layer);
}

const iBoardPin* ODB_DRCPin::GetBoardDataInterface() const
{
    return Read<Pin>(*this).source;
}

std::array<ODB_DRCPin, 2> ODB_DRCDiffPinPair::GetPins() const
{
    // The order is that of the record, and the binding relies on there being exactly two pins.
    const auto [first, second] = Read<DiffPinPair>(*this).pins;
    return {ODB_DRCPin(first), ODB_DRCPin(second)};
}

SYS_Point ODB_DRCVia::GetPosition() const
{
    return Read<Via>(*this).position;
}

bool ODB_DRCVia::IsConnectedToLayer_i(const ODB_DRCLayer& layer) const
{
    return IsConnectedOn(Read<Via>(*this), layer);
}

ODB_DRCBlot ODB_DRCVia::GetBlot(const ODB_DRCLayer& layer) const
{
    return BlotOn(Read<Via>(*this), layer);
}

bool ODB_DRCPad::IsViaPad() const
{
    // Pins and vias share the same kind of pad, so only the type of its stack tells them apart.
    return Read(Read<Pad>(*this).stack).type == PCB_VIA;
}

ODB_DRCVia ODB_DRCPad::GetVia() const
{
    // The type must be checked first. Find casts a record without any test, so the stack of a pin
    // in a via handle would be read as a Via.
    return ODB_DRCVia(IsViaPad() ? Read<Pad>(*this).stack : nullptr);
}

ODB_DRCBlot ODB_DRCPad::GetBlot() const
{
    return ODB_DRCBlot(Read<Pad>(*this).blot);
}

long ODB_DRCArea::GetObjectCount()
{
    return ReadDefaultStore().areas.GetCount();
}

bool ODB_DRCArea::GetNext()
{
    return Step<Area>(*this, ReadDefaultStore().areas);
}

ODB_DRCNet ODB_DRCArea::GetNet() const
{
    return ODB_DRCNet(Read<Area>(*this).net);
}

ODB_DRCLayer ODB_DRCArea::GetLayer() const
{
    return ODB_DRCLayer(Read<Area>(*this).layer);
}

const DB_GeomGroup& ODB_DRCArea::GetGeometry() const
{
    // The reference leads into the record and is good only as long as that is. For an invalid
    // handle it leads into the blank record, which is never destroyed.
    return Read<Area>(*this).shape;
}

bool ODB_DRCBlot::GetNextPad(ODB_DRCPad& pad) const
{
    return Step<Pad>(pad, Read<Blot>(*this).pads);
}

ODB_DRCNet ODB_DRCBlot::GetNet() const
{
    return ODB_DRCNet(Read<Blot>(*this).net);
}

const DB_GeomGroup& ODB_DRCBlot::GetGeometry() const
{
    return Read<Blot>(*this).shape;
}

ODB_DRCBlot CDatabaseUtil::GetObjectByPoint(SYS_Point point, const ODB_DRCLayer& layer, const BlotFilter& accept)
{
    // The window is grown because Contains also accepts points just off an edge: with an edge at x
    // = 100, a point at 103 still hits. The filter runs before the exact test, so it also sees
    // blots that turn out not to hold the point. The first blot to pass both wins, in the order in
    // which Find lists them.
    for (Blot* blot : Read<Layer>(layer).blots.Find(Grown({point, point}, kEdgeTolerance)))
        if (accept(ODB_DRCBlot(blot)) && blot->shape.Contains(point))
            return ODB_DRCBlot(blot);
    // With no hit, the caller gets an invalid handle.
    return {};
}
