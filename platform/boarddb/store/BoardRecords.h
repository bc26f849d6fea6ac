#pragma once

#include "boarddb/Board.h"
#include "boarddb/geometry/PadShape.h"
#include "boarddb/store/Chain.h"
#include "boarddb/store/LinkedSet.h"
#include "boarddb/store/Table.h"
#include "host/HighSpeed.h"

#include <array>
#include <optional>
#include <vector>

// The records of the board and of its trace model. None is ever deleted before its database.
namespace boarddb
{

struct Area;
struct AssNet;
struct Blot;
struct Comp;
struct ENet;
struct Graph;
struct GraphEdge;
struct GraphNode;
struct MetalArea;
struct Net;
struct PadStack;
struct Path;
struct Pin;
struct Segment;
struct Store;
struct Trace;

struct Layer : Row
{
    // A plane layer without areas is one unbroken sheet.
    bool IsSheet() const { return type == LAYER_PLANE && areaCount == 0; }

    const BoardLayer* source = nullptr;
    eLayerType type = LAYER_SIGNAL;
    // Its number among the metal layers; -1 for a dielectric.
    int metal = -1;
    long areaCount = 0;
    // By eSide.
    std::array<const Layer*, 2> nearestSheet{};

    SpatialList<Segment> segments;
    SpatialList<Area> areas;
    SpatialList<MetalArea> metalAreas;
    SpatialList<Blot> blots;
};

struct Area : Row
{
    Net* net = nullptr;
    Layer* layer = nullptr;
    DB_GeomGroup shape;
    Area* nextOfNet = nullptr;
};

// One contour of an area.
struct MetalArea : Row
{
    Area* area = nullptr;
    const Ring* ring = nullptr;
    eMetalAreaType type = METAL_OUTLINE;
    MetalArea* parent = nullptr;
};

struct Pad : Row
{
    PadStack* stack = nullptr;
    Layer* layer = nullptr;
    Blot* blot = nullptr;
    // Worked out when it is first asked for.
    std::optional<bool> connected;
    Pad* nextOfStack = nullptr;
    Pad* nextOfBlot = nullptr;
};

struct PadStack : Row
{
    Pad* FindPad(const Layer* layer) const
    {
        for (Pad* pad : pads)
            if (pad->layer == layer)
                return pad;
        return nullptr;
    }

    ePcbType type = PCB_PIN;
    Net* net = nullptr;
    SYS_Point position;
    int drill = 0;
    PadStackGeometry geometry;
    PadShape shape;
    Chain<Pad, &Pad::nextOfStack> pads;
    GraphEdge* edge = nullptr;
};

struct DiffPinPair : Row
{
    std::array<Pin*, 2> pins{};
};

struct Pin : PadStack
{
    const BoardPin* source = nullptr;
    Comp* comp = nullptr;
    DiffPinPair* pair = nullptr;
    Pin* nextOfNet = nullptr;
    Pin* nextOfComp = nullptr;
};

struct Via : PadStack
{
    Via* nextOfNet = nullptr;
};

struct Comp : Row
{
    const BoardComponent* source = nullptr;
    Chain<Pin, &Pin::nextOfComp> pins;
};

struct Blot : Row
{
    Net* net = nullptr;
    DB_GeomGroup shape;
    Chain<Pad, &Pad::nextOfBlot> pads;
};

// What there is of a path, a trace or a reference item at each of its two ends.
template <class T>
struct AtEnds
{
    T& operator[](eEnd end) { return end == END_START ? start : finish; }
    const T& operator[](eEnd end) const { return end == END_START ? start : finish; }

    T start{};
    T finish{};
};

struct RefItem : Row
{
    // By eSide.
    std::array<bool, 2> isReference{};
    bool ignored = false;
    int horizontalDistance = 0;
    int width = 0;
    AtEnds<std::optional<SYS_Point>> powerPorts;
    Trace* trace = nullptr;
    Area* area = nullptr;
    RefItem* nextOfTrace = nullptr;
};

struct CoupledTrace : Row
{
    Trace* partner = nullptr;
    int distance = 0;
};

struct Trace : Row
{
    AtEnds<SYS_Point> ends;
    AtEnds<Trace*> neighbours;
    Path* path = nullptr;
    Segment* segment = nullptr;
    CoupledTrace* coupled = nullptr;
    Chain<RefItem, &RefItem::nextOfTrace> references;
};

struct Segment : Row
{
    Path* path = nullptr;
    SegmentCoord ends;
};

struct Path : Row
{
    // Behind null is the front.
    void Insert(Trace* behind, Trace& trace)
    {
        Trace*& forward = behind ? behind->neighbours.finish : outerTraces.start;
        trace.path = this;
        trace.neighbours = {behind, forward};
        (forward ? forward->neighbours.start : outerTraces.finish) = &trace;
        forward = &trace;
    }

    Net* net = nullptr;
    Layer* layer = nullptr;
    int width = 0;
    AtEnds<SYS_Point> ends;
    // A path that never leaves its first point has none, but still one trace.
    std::vector<SegmentCoord> segments;
    AtEnds<Trace*> outerTraces;
    GraphEdge* edge = nullptr;
    Path* nextOfNet = nullptr;
};

struct FromTo : Row
{
    Net* net = nullptr;
    FromToPars pars;
};

struct Net : Row
{
    Store* store = nullptr;
    const BoardNet* source = nullptr;
    AssNet* assNet = nullptr;
    ENet* eNet = nullptr;
    eDiffBranch branch = BRANCH_NONE;
    int flags = 0;
    bool hasBlots = false;
    Chain<Pin, &Pin::nextOfNet> pins;
    Chain<Via, &Via::nextOfNet> vias;
    Chain<Path, &Path::nextOfNet> paths;
    Chain<Area, &Area::nextOfNet> areas;
    Net* nextOfAssNet = nullptr;
};

struct NetClass : Row
{
    Store* store = nullptr;
    const BoardNetClass* source = nullptr;
    LinkedSet<Net> nets;
};

struct ENet : Row
{
    ENet* twin = nullptr;
    // All its nets are supplies. A signal with a pull-up is still a signal.
    bool isSupply = false;
    std::vector<ODB_DRCPath> traces;
    std::vector<ODB_DRCPadStack> pads;
    std::vector<ODB_DRCFromTo> fromTos;
};

struct AssNet : Row
{
    Store* store = nullptr;
    Chain<Net, &Net::nextOfAssNet> nets;
    Net* mainNet = nullptr;
    // Of a differential pair, the positive branch.
    ENet* eNet = nullptr;
    // Built when it is first asked for.
    Graph* graph = nullptr;
};

struct GraphPort : Row
{
    GraphEdge* edge = nullptr;
    GraphNode* node = nullptr;
    Pin* pin = nullptr;
    GraphPort* nextOfEdge = nullptr;
    GraphPort* nextOfNode = nullptr;
};

struct GraphNode : Row
{
    Chain<GraphPort, &GraphPort::nextOfNode> ports;
};

struct GraphEdge : Row
{
    Graph* graph = nullptr;
    int flags = 0;
    Path* path = nullptr;
    Pin* pin = nullptr;
    Via* via = nullptr;
    Chain<GraphPort, &GraphPort::nextOfEdge> ports;
    GraphEdge* nextOfGraph = nullptr;
};

struct Graph : Row
{
    Chain<GraphEdge, &GraphEdge::nextOfGraph> edges;
};

} // namespace boarddb
