#pragma once

#include "host/BoardData.h"
#include "host/Geometry.h"
#include "host/Handle.h"
#include "power/system/scc/SCC_Array_Inline.h"
#include "system/Point.h"

#include <array>

// The layers, nets, components and copper of the board. Lengths are in database units unless a comment says otherwise.
//
// Every GetNext operation moves an invalid handle to the first object and a valid one to the next, in constant
// time. Past the last it leaves the handle invalid and answers false. "host/Ranges.h" turns them into ranges.

enum eLayerType
{
    LAYER_SIGNAL = 0,
    LAYER_DIELECTRIC = 1,
    LAYER_PLANE = 2
};

// Which half of a differential pair a net belongs to.
enum eDiffBranch
{
    BRANCH_NONE = 0,
    BRANCH_POSITIVE = 1,
    BRANCH_NEGATIVE = 2
};

// The done-status words of rules and nets. Where the results differ, the last three are combined bit by bit.
enum eDoneStatus
{
    DONE_NOT_RUN = 0x100,
    // Validated without a finding, but not run.
    DONE_VERIFIED = 0x3,
    DONE_CLEAN = 0x33,
    DONE_ERRORS = 0x2013,
    DONE_VALIDATION_ERRORS = 0x201
};

class ODB_DRCLayer : public SDB_Handle<ODB_DRCLayer>
{
public:
    using SDB_Handle::SDB_Handle;

    static long GetObjectCount();

    // Both go from the top of the stack-up to its bottom.
    bool GetNext();
    bool GetNextMetal();

    // Counts every layer from 0 at the top, dielectrics too; -1 for an invalid handle.
    int GetStackupIndex() const;
    eLayerType GetLayerType() const;
    // In metres.
    double GetThickness() const;
    long GetAreaCount() const;
    const iBoardStackupLayer* GetBoardDataInterface() const;
};

class ODB_DRCNet : public SDB_Handle<ODB_DRCNet>
{
public:
    using SDB_Handle::SDB_Handle;

    static long GetObjectCount();
    static ODB_DRCNet GetByBoardDataInterface(const iBoardNet* net);

    bool GetNext();
    bool GetNextPin(ODB_DRCPin& pin) const;
    bool GetNextVia(ODB_DRCVia& via) const;
    bool GetNextPath(ODB_DRCPath& path) const;
    // The rules that list the net itself.
    bool GetNextRule(ODB_DRCRule& rule) const;

    long GetPathCount() const;
    long GetAreaCount() const;
    ODB_DRCAssNet GetAssNet() const;
    eDiffBranch GetDiffNetBranch() const;
    const iBoardNet* GetBoardDataInterface() const;

    bool IsPowerSupply() const;
    double GetPowerSupplyVoltage() const;
    bool IsNetClock() const;
    bool IsNetIgnored() const;
    double GetNetFrequency() const;

    // Over all rules. The status is of eDoneStatus.
    long GetErrorCount() const;
    int GetDoneStatus() const;

    int GetFlags() const;
    void SetFlags(int flags) const;

    // Works out how the net's paths connect, once.
    bool LoadNetPath_i() const;
    // Unites the net's copper on each layer into blots, once.
    bool CreateBlots() const;
};

// Nets sorted by their electrical nets. Each electrical net is named once.
struct AssociatedNets
{
    SCC_Array<ODB_DRCAssNet> found;
    // Some of their member nets are there, but not all.
    SCC_Array<ODB_DRCAssNet> incomplete;
    // They belong to no electrical net.
    SCC_Array<ODB_DRCNet> loose;
};

class ODB_DRCNetClass : public SDB_Handle<ODB_DRCNetClass>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCNetClass GetByBoardDataInterface(const iBoardNetClass* netClass);

    bool GetNext();
    bool GetNextNet(ODB_DRCNet& net) const;
    bool GetNextRule(ODB_DRCRule& rule) const;

    AssociatedNets SearchAssociatedNets() const;
    const iBoardNetClass* GetBoardDataInterface() const;
};

// An electrical net: nets joined by series components, or the two branches of a differential pair.
class ODB_DRCAssNet : public SDB_Handle<ODB_DRCAssNet>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNext();
    bool GetNextNet(ODB_DRCNet& net) const;

    long GetNetCount() const;
    bool IsDiffPairAssocNet() const;
    ODB_DRCNet GetMainNetByName() const;
    // Several where a series component, such as a ferrite bead, feeds one supply from another.
    SCC_Array<ODB_DRCNet> GetPowerSupplyNets() const;
    ODB_DRCNetGraph GetGraph() const;
};

class ODB_DRCComp : public SDB_Handle<ODB_DRCComp>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNext();
    bool GetNextPin(ODB_DRCPin& pin) const;

    long GetPinCount() const;
    iBoardComponent::eComponentType GetType() const;
    const iBoardComponent* GetBoardDataInterface() const;
};

class ODB_DRCPin : public SDB_Handle<ODB_DRCPin>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextPad(ODB_DRCPad& pad) const;

    // "component.pin"
    SYS_String GetFullName() const;
    ODB_DRCComp GetComp() const;
    ODB_DRCNet GetNet() const;
    SYS_Point GetPosition() const;
    long GetPadCount() const;
    ODB_DRCDiffPinPair GetDiffPinPair() const;
    bool IsConnectedToLayer_i(const ODB_DRCLayer& layer) const;
    ODB_DRCBlot GetBlot(const ODB_DRCLayer& layer) const;
    const iBoardPin* GetBoardDataInterface() const;
};

class ODB_DRCDiffPinPair : public SDB_Handle<ODB_DRCDiffPinPair>
{
public:
    using SDB_Handle::SDB_Handle;

    // The pin of the positive branch comes first.
    std::array<ODB_DRCPin, 2> GetPins() const;
};

class ODB_DRCVia : public SDB_Handle<ODB_DRCVia>
{
public:
    using SDB_Handle::SDB_Handle;

    SYS_Point GetPosition() const;
    bool IsConnectedToLayer_i(const ODB_DRCLayer& layer) const;
    ODB_DRCBlot GetBlot(const ODB_DRCLayer& layer) const;
};

// The copper of a pin or a via on one layer.
class ODB_DRCPad : public SDB_Handle<ODB_DRCPad>
{
public:
    using SDB_Handle::SDB_Handle;

    bool IsViaPad() const;
    ODB_DRCVia GetVia() const;
    ODB_DRCBlot GetBlot() const;
};

// Poured copper.
class ODB_DRCArea : public SDB_Handle<ODB_DRCArea>
{
public:
    using SDB_Handle::SDB_Handle;

    static long GetObjectCount();

    bool GetNext();

    ODB_DRCNet GetNet() const;
    ODB_DRCLayer GetLayer() const;
    const DB_GeomGroup& GetGeometry() const;
};

// One connected piece of a net's copper on one layer. There are none before ODB_DRCNet::CreateBlots.
class ODB_DRCBlot : public SDB_Handle<ODB_DRCBlot>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextPad(ODB_DRCPad& pad) const;

    ODB_DRCNet GetNet() const;
    const DB_GeomGroup& GetGeometry() const;
};
