#pragma once

#include "host/Database.h"
#include "host/RouteHandles.h"
#include "host/Units.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// The board as the trace modeler sees it. Its layer numbers count the metal layers only, from 0 at the top; its
// trace is a path. Lengths are in database units unless a comment says otherwise. Spans last as long as the database.

// An e-net: an electrical net, or one branch of a differential pair.
class ODB_DRCENet : public SDB_Handle<ODB_DRCENet>
{
public:
    using SDB_Handle::SDB_Handle;
};

// A pin or a via.
class ODB_DRCPadStack : public SDB_Handle<ODB_DRCPadStack>
{
public:
    using SDB_Handle::SDB_Handle;
};

// A connection still to be routed.
class ODB_DRCFromTo : public SDB_Handle<ODB_DRCFromTo>
{
public:
    using SDB_Handle::SDB_Handle;
};

// The outline of an area, or one of its holes.
class ODB_DRCMetalArea : public SDB_Handle<ODB_DRCMetalArea>
{
public:
    using SDB_Handle::SDB_Handle;

    ODB_DRCArea GetArea() const;
};

enum eStackupType
{
    // A plane layer without areas: one unbroken sheet. With areas it counts as a signal layer.
    STACKUP_PLANE = 0,
    STACKUP_SIGNAL = 1,
    STACKUP_DIELECTRIC = 2,
    STACKUP_UNKNOWN = 3
};

enum ePcbType
{
    PCB_PIN = 0,
    PCB_VIA = 1
};

enum eMetalAreaType
{
    METAL_OUTLINE = 0,
    METAL_HOLE = 1
};

enum eAreaPriority
{
    PRIORITY_CHILD = -1,
    PRIORITY_UNRELATED = 0,
    PRIORITY_PARENT = 1
};

enum ePadShape
{
    PAD_ROUND = 0,
    PAD_RECTANGLE = 1,
    PAD_NONE = 11
};

struct layer_stackup_pars
{
    // -1 for a dielectric.
    int layer = -1;
    SYS_String name;
    eStackupType type = STACKUP_UNKNOWN;
    // In metres.
    double thickness = 0;
    double permittivity = 0;
    // In ohm metres; 0 for a dielectric.
    double resistivity = 0;
};

struct KTreeParam
{
    // Holds every area, the centre line of every trace and the centre of every pad.
    DB_Box box;
    int step = 1;
};

// A segment as it was loaded, never of zero length. The smaller end (by x, then y) comes first.
struct SegmentCoord
{
    SYS_Point first;
    SYS_Point second;
};

struct PadStackPlace
{
    int firstLayer = 0;
    int lastLayer = 0;
    SYS_Point position;
};

struct PadStackHole
{
    // In metres; 0 without a hole.
    double diameter = 0;
    bool plated = false;
};

struct PadStackGeometry
{
    ePadShape shape = PAD_NONE;
    // In metres.
    double width = 0;
    double height = 0;
};

struct FromToPars
{
    // In metres.
    double length = 0;
    int firstLayer = 0;
    int secondLayer = 0;
    SYS_Point first;
    SYS_Point second;
};

// Keeps nothing of its own, so it costs nothing to make one for each net. Lists are in the order of the board.
class ODB_DRCHighSpeed
{
public:
    explicit ODB_DRCHighSpeed(DBS_Database* database) : database(database) {}

    // False without a database; nothing else may be asked then.
    bool Init() const { return database != nullptr; }

    static int MetersToDBUnits(double meters) { return ToUnits(meters); }
    static double DBUnitsToMeters(double units) { return ToMeters(units); }
    static double Distance_DBUnitsToMeters(SYS_Point a, SYS_Point b) { return ToMeters(Distance(a, b)); }

    // Every layer from the top, dielectrics too.
    std::span<const layer_stackup_pars> GetStackupLayerPars() const;
    // The nearest layers of type STACKUP_PLANE above and below; -1 where there is none.
    std::array<int, 2> GetTraceRefPlaneLayers(int layer) const;
    // Nothing for a board without copper.
    std::optional<KTreeParam> GetKTreeParam() const;
    // The folder for debug files; empty, for the current one.
    SYS_String GetLogPath() const { return {}; }

    // Of a differential pair, its positive branch.
    ODB_DRCENet GetCreateEnetHandle(const ODB_DRCAssNet& assNet) const;
    SYS_String GetElecNetName(const ODB_DRCENet& eNet) const { return eNet.GetNamePtr(); }
    bool IsDiffPairENet(const ODB_DRCENet& eNet) const { return GetDiffTwinENet(eNet).IsValid(); }
    ODB_DRCENet GetDiffTwinENet(const ODB_DRCENet& eNet) const;
    bool IsSupplyNet(const ODB_DRCENet& eNet) const;
    std::span<const ODB_DRCPath> GetENetTraces(const ODB_DRCENet& eNet) const;
    std::span<const ODB_DRCPadStack> GetENetPads(const ODB_DRCENet& eNet) const;
    std::span<const ODB_DRCFromTo> GetENetFromTos(const ODB_DRCENet& eNet) const;

    ODB_DRCENet GetElecNet(const ODB_DRCPath& trace) const;
    ODB_DRCENet GetElecNet(const ODB_DRCPadStack& pad) const;
    ODB_DRCENet GetElecNet(const ODB_DRCMetalArea& area) const;
    ODB_DRCENet GetElecNet(const ODB_DRCFromTo& fromTo) const;

    int GetTraceLayer(const ODB_DRCPath& trace) const;
    int GetTraceWidthInDBUnits(const ODB_DRCPath& trace) const { return trace.GetWidth(); }
    // In metres.
    double GetTraceWidth(const ODB_DRCPath& trace) const { return ToMeters(trace.GetWidth()); }
    int GetTraceAreaClearance(const ODB_DRCPath& trace) const;
    // They stay as they are, however the DRC traces are split.
    std::span<const SegmentCoord> GetTraceSegments(const ODB_DRCPath& trace) const;
    // The traces on the layer that have a segment whose own box meets this one, each once.
    std::vector<ODB_DRCPath> GetCouplingTraces(const DB_Box& box, int layer) const;

    ePcbType PcbType(const ODB_DRCPadStack& pad) const;
    PadStackPlace GetPadStackLayersAndCoord(const ODB_DRCPadStack& pad) const;
    // From the top.
    std::vector<int> GetConnectedLayers(const ODB_DRCPadStack& pad) const;
    PadStackHole GetPadStackHole(const ODB_DRCPadStack& pad) const;
    PadStackGeometry GetPadStackGeometry(const ODB_DRCPadStack& pad, int layer) const;

    FromToPars GetFromToPars(const ODB_DRCFromTo& fromTo) const;

    // The outlines and holes on these layers whose inside or edge meets the box, layer by layer.
    std::vector<ODB_DRCMetalArea> GetCouplingMetalAreas(const DB_Box& box, int firstLayer, int lastLayer) const;
    eMetalAreaType GetAreaType(const ODB_DRCMetalArea& area) const;
    int GetAreaLayer(const ODB_DRCMetalArea& area) const;
    // Counter-clockwise, holes too, and no vertex repeats the one before it.
    std::span<const SYS_Point> GetMetalAreaVertices(const ODB_DRCMetalArea& area) const;
    DB_Box GetMetalAreaBox(const ODB_DRCMetalArea& area) const;
    // What a is to b. The parent of a hole is its outline; that of an outline, the innermost hole that it lies in.
    eAreaPriority GetAreaPriority(const ODB_DRCMetalArea& a, const ODB_DRCMetalArea& b) const;

private:
    DBS_Database* database;
};
