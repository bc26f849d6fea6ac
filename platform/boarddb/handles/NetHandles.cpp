/*
 * Lets callers walk nets, net classes and associated nets in the default store, find them by their
 * board object, and read their properties. Electrical properties such as voltage, clock and
 * frequency come from the board's own net, while objects and links come from the store's records.
 * The graph of an associated net is built when it is first asked for.
 */
#include "boarddb/Blots.h"
#include "boarddb/NetGraph.h"
#include "boarddb/handles/Access.h"

using namespace boarddb;

namespace
{

// The electrical getters below go through here, so they read the board net itself and not a copy
// in the record.
const BoardNet& SourceOf(const ODB_DRCNet& net)
{
    return Read(Read<Net>(net).source);
}

template <class Map>
typename Map::mapped_type FindBySource(const Map& records, typename Map::key_type source)
{
    // Searching with find leaves the map unchanged for an unknown source; the null result then
    // becomes an invalid handle.
    const auto found = records.find(source);
    return found == records.end() ? nullptr : found->second;
}

} // namespace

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
    return SourceOf(*this).voltage.has_value();
}

double ODB_DRCNet::GetPowerSupplyVoltage() const
{
    // A net that is no supply also gives 0, so a 0 V supply can only be told apart with
    // IsPowerSupply.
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
    // Replaces the whole value. To add one flag, combine it with GetFlags first.
    Write<Net>(*this, &Net::flags, flags);
}

bool ODB_DRCNet::LoadNetPath_i() const
{
    // Asking for the graph builds it if needed, so this call does the loading and reports whether
    // a graph exists afterwards.
    return GetAssNet().GetGraph().IsValid();
}

bool ODB_DRCNet::CreateBlots() const
{
    if (Net* net = Find<Net>(*this))
        boarddb::CreateBlots(*net);
    // Tells whether the net was valid, not whether any blots came out.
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
    // The pair is known at the level of the electrical net: having a twin there makes this net
    // part of a differential pair.
    return Read(Read<AssNet>(*this).eNet).twin != nullptr;
}

ODB_DRCNet ODB_DRCAssNet::GetMainNetByName() const
{
    // The main net is read from the record; no names are compared here.
    return ODB_DRCNet(Read<AssNet>(*this).mainNet);
}

SCC_Array<ODB_DRCNet> ODB_DRCAssNet::GetPowerSupplyNets() const
{
    SCC_Array<ODB_DRCNet> supplies;
    for (Net* net : Read<AssNet>(*this).nets)
        if (net->source->voltage)
            supplies.Add(ODB_DRCNet(net));
    return supplies;
}

ODB_DRCNetGraph ODB_DRCAssNet::GetGraph() const
{
    AssNet* assNet = Find<AssNet>(*this);
    // The graph is stored in the record, so later calls return the same one without building it
    // again. The handle is const, but the record behind it changes.
    if (assNet && !assNet->graph)
        assNet->graph = &BuildNetGraph(*assNet);
    return ODB_DRCNetGraph(Read(assNet).graph);
}
