#pragma once

#include "host/BoardHandles.h"

#include <optional>

// The routes of a net: its paths with their traces, what the trace model says of each trace, and the net graph.

// An end of a path or of one of its traces, and also the direction towards that end.
enum eEnd
{
    END_START = 1,
    END_FINISH = 2
};

enum eSide
{
    SIDE_TOP = 0,
    SIDE_BOTTOM = 1
};

enum eEdgeFlag
{
    EDGE_PIN = 1,
    // A series component or terminator between two nets of the electrical net.
    EDGE_SERIES = 2,
    EDGE_VIA = 4,
    EDGE_PATH = 8
};

// The names of the two ports of a path edge.
constexpr const char* kStartPortName = "Start";
constexpr const char* kFinishPortName = "Finish";

// Runs on one layer from one junction to the next.
class ODB_DRCPath : public SDB_Handle<ODB_DRCPath>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextTrace(ODB_DRCTrace& trace) const;
    // From an invalid handle, the last trace.
    bool GetPrevTrace(ODB_DRCTrace& trace) const;
    ODB_DRCTrace GetLastTrace() const;

    ODB_DRCNet GetNet() const;
    ODB_DRCLayer GetLayer() const;
    int GetWidth() const;

    // Puts a new trace right behind one of the path's own.
    void Include(const ODB_DRCTrace& after, const ODB_DRCTrace& trace) const;
};

// A straight piece of a path as it was loaded. It starts as one trace, which the trace model may split.
class ODB_DRCSegment : public SDB_Handle<ODB_DRCSegment>
{
public:
    using SDB_Handle::SDB_Handle;

    int GetWidth() const;
    void Include(const ODB_DRCTrace& after, const ODB_DRCTrace& trace) const;
};

// A stretch of a segment along which the cross section does not change.
class ODB_DRCTrace : public SDB_Handle<ODB_DRCTrace>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCTrace Create();

    SYS_Point GetEnd(eEnd end) const;
    void SetEnd(eEnd end, SYS_Point point) const;
    ODB_DRCPath GetPath() const;
    ODB_DRCSegment GetSegment() const;
    ODB_DRCLayer GetLayer() const;

    bool GetNextReference(ODB_DRCTraceRefItem& item) const;
    void AddReference(const ODB_DRCTraceRefItem& item) const;
    ODB_DRCTraceRefItem GetTopBottomReference(eSide side) const;
    // The layer of that side's reference item; without one, the nearest plane layer without areas; else -1.
    int GetReferenceLayerStackupIndex(eSide side) const;

    // Links the two traces both ways.
    void SetDifferentialTrace(const ODB_DRCTrace& partner) const;
    ODB_DRCCoupledTrace GetDifferentialTrace() const;
};

// A trace's link to its differential partner.
class ODB_DRCCoupledTrace : public SDB_Handle<ODB_DRCCoupledTrace>
{
public:
    using SDB_Handle::SDB_Handle;

    // The partner.
    ODB_DRCTrace GetTrace() const;
    // Between the centre lines; positive when the partner lies to the left.
    int GetDistance() const;
    void SetDistance(int distance) const;
};

// A strip of an area over, under or beside a trace.
class ODB_DRCTraceRefItem : public SDB_Handle<ODB_DRCTraceRefItem>
{
public:
    using SDB_Handle::SDB_Handle;

    static ODB_DRCTraceRefItem Create();

    ODB_DRCTrace GetParentTrace() const;
    ODB_DRCArea GetArea() const;
    void SetArea(const ODB_DRCArea& area) const;
    ODB_DRCLayer GetLayer() const;
    void SetTopReference(bool isTop) const;
    void SetBottomReference(bool isBottom) const;

    // From the trace's centre line to the strip's; positive to the left.
    int GetHorizontalDistance() const;
    void SetHorizontalDistance(int distance) const;
    int GetWidth() const;
    void SetWidth(int width) const;

    // An ignored strip carries too little return current to matter.
    bool IsIgnored() const;
    void SetIgnored(bool ignored) const;

    // Where the return current enters or leaves the strip.
    std::optional<SYS_Point> GetPowerPort(eEnd end) const;
    void SetPowerPort(SYS_Point point, eEnd end) const;
    void DeletePowerPort(eEnd end) const;
};

// How an electrical net is connected: pins, vias, paths and series components are edges between nodes.
class ODB_DRCNetGraph : public SDB_Handle<ODB_DRCNetGraph>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextEdge(ODB_DRCNetGraphEdge& edge) const;

    ODB_DRCNetGraphEdge GetEdge(const ODB_DRCPath& path) const;
    ODB_DRCNetGraphEdge GetEdge(const ODB_DRCPin& pin) const;
    ODB_DRCNetGraphEdge GetEdge(const ODB_DRCVia& via) const;

    // To the debug output: each edge, with the numbers of the nodes at its ports.
    void Dump() const;
};

class ODB_DRCNetGraphNode : public SDB_Handle<ODB_DRCNetGraphNode>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextPort(ODB_DRCNetGraphPort& port) const;
};

class ODB_DRCNetGraphEdge : public SDB_Handle<ODB_DRCNetGraphEdge>
{
public:
    using SDB_Handle::SDB_Handle;

    bool GetNextPort(ODB_DRCNetGraphPort& port) const;

    // Of eEdgeFlag.
    int GetFlags() const;
    ODB_DRCPath GetPath() const;
    ODB_DRCPin GetPin() const;
    ODB_DRCVia GetVia() const;
};

// Joins one edge to one node.
class ODB_DRCNetGraphPort : public SDB_Handle<ODB_DRCNetGraphPort>
{
public:
    using SDB_Handle::SDB_Handle;

    ODB_DRCNetGraphEdge GetEdge() const;
    ODB_DRCNetGraphNode GetNode() const;
    // On a pin edge or a series edge.
    ODB_DRCPin GetPin() const;
};
