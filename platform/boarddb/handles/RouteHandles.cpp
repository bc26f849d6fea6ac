/*
 * Gives access to routed paths, their traces and segments, the reference items and coupling of
 * traces, and the net graph. Traces form a chain through their neighbours, and the path knows the
 * two outer ones. A new trace starts loose: the path's Include links it into the chain, and the
 * segment's Include separately marks its segment. Graph edges point to the path, pin or via they
 * stand for, and ports join edges to nodes.
 */
#include "host/RouteHandles.h"
#include "host/Ranges.h"

#include "boarddb/handles/Access.h"
#include "system/DebugOutput.h"

#include <unordered_map>

using namespace boarddb;

namespace
{

// Moves one trace along the path. A trace from another path has no place in this chain, so the
// walk ends there instead of straying.
bool StepTowards(eEnd end, const ODB_DRCPath& path, ODB_DRCTrace& trace)
{
    const Trace* current = Find<Trace>(trace);
    if (current)
        return MoveTo(trace, current->path == Find<Path>(path) ? current->neighbours[end] : nullptr);
    // With an empty handle the walk begins at the opposite end: heading for END_FINISH, it starts
    // with the outer trace at END_START.
    return MoveTo(trace, Read<Path>(path).outerTraces[end == END_START ? END_FINISH : END_START]);
}

void SetPartner(Trace& trace, Trace& partner)
{
    // An existing record is reused, so a distance set earlier survives a change of partner.
    if (!trace.coupled)
        trace.coupled = CreateIn(&Store::coupledTraces);
    if (trace.coupled)
        trace.coupled->partner = &partner;
}

void SetReference(const ODB_DRCTraceRefItem& handle, eSide side, bool isReference)
{
    if (RefItem* item = Find<RefItem>(handle))
        item->isReference[side] = isReference;
}

// A path, pin or via remembers a single edge. If that edge belongs to another graph, the caller
// gets an invalid handle.
ODB_DRCNetGraphEdge EdgeWithin(const ODB_DRCNetGraph& graph, GraphEdge* edge)
{
    return ODB_DRCNetGraphEdge(Read(edge).graph == Find<Graph>(graph) ? edge : nullptr);
}

// The tests run from path to pin to via; an edge with none of them is taken for a series
// component.
std::string Describe(const ODB_DRCNetGraphEdge& edge)
{
    if (const ODB_DRCPath path = edge.GetPath())
        return Format("path of %s on %s", path.GetNet().GetNamePtr(), path.GetLayer().GetNamePtr());
    if (const ODB_DRCPin pin = edge.GetPin())
        return "pin " + pin.GetFullName();
    return edge.GetVia() ? "via" : "series component";
}

} // namespace

bool ODB_DRCPath::GetNextTrace(ODB_DRCTrace& trace) const
{
    return StepTowards(END_FINISH, *this, trace);
}

bool ODB_DRCPath::GetPrevTrace(ODB_DRCTrace& trace) const
{
    return StepTowards(END_START, *this, trace);
}

ODB_DRCTrace ODB_DRCPath::GetLastTrace() const
{
    return ODB_DRCTrace(Read<Path>(*this).outerTraces.finish);
}

ODB_DRCNet ODB_DRCPath::GetNet() const
{
    return ODB_DRCNet(Read<Path>(*this).net);
}

ODB_DRCLayer ODB_DRCPath::GetLayer() const
{
    return ODB_DRCLayer(Read<Path>(*this).layer);
}

int ODB_DRCPath::GetWidth() const
{
    return Read<Path>(*this).width;
}

// Does nothing unless the earlier trace lies on this path and the new one is valid and still
// without a path. It can therefore extend a chain but not start one, and a trace cannot end up in
// two paths.
void ODB_DRCPath::Include(const ODB_DRCTrace& after, const ODB_DRCTrace& trace) const
{
    if (IsValid() && after.GetPath() == *this && trace && !trace.GetPath())
        Find<Path>(*this)->Insert(Find<Trace>(after), *Find<Trace>(trace));
}

int ODB_DRCSegment::GetWidth() const
{
    // The width belongs to the path, so all its segments report the same one.
    return Read(Read<Segment>(*this).path).width;
}

void ODB_DRCSegment::Include(const ODB_DRCTrace& after, const ODB_DRCTrace& trace) const
{
    // Sets only the trace's segment link. The earlier trace serves as proof that the caller means
    // this segment; the chain of the path is not touched.
    if (IsValid() && after.GetSegment() == *this)
        Write<Trace>(trace, &Trace::segment, Find<Segment>(*this));
}

ODB_DRCTrace ODB_DRCTrace::Create()
{
    return ODB_DRCTrace(CreateIn(&Store::traces));
}

SYS_Point ODB_DRCTrace::GetEnd(eEnd end) const
{
    return Read<Trace>(*this).ends[end];
}

void ODB_DRCTrace::SetEnd(eEnd end, SYS_Point point) const
{
    if (Trace* trace = Find<Trace>(*this))
        trace->ends[end] = point;
}

ODB_DRCPath ODB_DRCTrace::GetPath() const
{
    return ODB_DRCPath(Read<Trace>(*this).path);
}

ODB_DRCSegment ODB_DRCTrace::GetSegment() const
{
    return ODB_DRCSegment(Read<Trace>(*this).segment);
}

ODB_DRCLayer ODB_DRCTrace::GetLayer() const
{
    // The layer comes from the path, so a trace has none until it is included in one.
    return GetPath().GetLayer();
}

bool ODB_DRCTrace::GetNextReference(ODB_DRCTraceRefItem& item) const
{
    return Step<RefItem>(item, Read<Trace>(*this).references);
}

void ODB_DRCTrace::AddReference(const ODB_DRCTraceRefItem& item) const
{
    Trace* trace = Find<Trace>(*this);
    RefItem* added = Find<RefItem>(item);
    // A reference item belongs to one trace; an item that already has a parent is left where it
    // is.
    if (!trace || !added || added->trace)
        return;
    added->trace = trace;
    trace->references.Append(*added);
}

ODB_DRCTraceRefItem ODB_DRCTrace::GetTopBottomReference(eSide side) const
{
    // Several items may be marked for the same side; the one added first wins.
    for (RefItem* item : Read<Trace>(*this).references)
        if (item->isReference[side])
            return ODB_DRCTraceRefItem(item);
    return {};
}

// A marked reference takes precedence over the geometry: if it lies on stackup index 5, the result
// is 5 even when the nearest sheet is at 3. The nearest sheet is used when no marked item with a
// layer exists, and -1 means that there is no sheet on that side either.
int ODB_DRCTrace::GetReferenceLayerStackupIndex(eSide side) const
{
    if (const ODB_DRCLayer layer = GetTopBottomReference(side).GetLayer())
        return layer.GetStackupIndex();
    const Layer* sheet = Read<Layer>(GetLayer()).nearestSheet[side];
    return sheet ? sheet->index : -1;
}

void ODB_DRCTrace::SetDifferentialTrace(const ODB_DRCTrace& partner) const
{
    if (!IsValid() || !partner)
        return;
    // Both directions are set, each in a record of its own, so the pair can be followed from
    // either trace.
    SetPartner(*Find<Trace>(*this), *Find<Trace>(partner));
    SetPartner(*Find<Trace>(partner), *Find<Trace>(*this));
}

ODB_DRCCoupledTrace ODB_DRCTrace::GetDifferentialTrace() const
{
    return ODB_DRCCoupledTrace(Read<Trace>(*this).coupled);
}

ODB_DRCTrace ODB_DRCCoupledTrace::GetTrace() const
{
    // Leads to the partner, not to the trace from which this record was obtained.
    return ODB_DRCTrace(Read<CoupledTrace>(*this).partner);
}

int ODB_DRCCoupledTrace::GetDistance() const
{
    return Read<CoupledTrace>(*this).distance;
}

void ODB_DRCCoupledTrace::SetDistance(int distance) const
{
    // Changes one side of the pair only; the partner's record keeps its own distance.
    Write<CoupledTrace>(*this, &CoupledTrace::distance, distance);
}

ODB_DRCTraceRefItem ODB_DRCTraceRefItem::Create()
{
    return ODB_DRCTraceRefItem(CreateIn(&Store::refItems));
}

ODB_DRCTrace ODB_DRCTraceRefItem::GetParentTrace() const
{
    return ODB_DRCTrace(Read<RefItem>(*this).trace);
}

ODB_DRCArea ODB_DRCTraceRefItem::GetArea() const
{
    return ODB_DRCArea(Read<RefItem>(*this).area);
}

void ODB_DRCTraceRefItem::SetArea(const ODB_DRCArea& area) const
{
    // Also decides what GetLayer returns, as an item has no layer apart from its area's. An empty
    // handle clears the area.
    Write<RefItem>(*this, &RefItem::area, Find<Area>(area));
}

ODB_DRCLayer ODB_DRCTraceRefItem::GetLayer() const
{
    return GetArea().GetLayer();
}

void ODB_DRCTraceRefItem::SetTopReference(bool isTop) const
{
    // The two sides are separate marks, so setting one leaves the other as it was, and an item can
    // serve both.
    SetReference(*this, SIDE_TOP, isTop);
}

void ODB_DRCTraceRefItem::SetBottomReference(bool isBottom) const
{
    SetReference(*this, SIDE_BOTTOM, isBottom);
}

int ODB_DRCTraceRefItem::GetHorizontalDistance() const
{
    return Read<RefItem>(*this).horizontalDistance;
}

void ODB_DRCTraceRefItem::SetHorizontalDistance(int distance) const
{
    Write<RefItem>(*this, &RefItem::horizontalDistance, distance);
}

int ODB_DRCTraceRefItem::GetWidth() const
{
    return Read<RefItem>(*this).width;
}

void ODB_DRCTraceRefItem::SetWidth(int width) const
{
    Write<RefItem>(*this, &RefItem::width, width);
}

bool ODB_DRCTraceRefItem::IsIgnored() const
{
    return Read<RefItem>(*this).ignored;
}

void ODB_DRCTraceRefItem::SetIgnored(bool ignored) const
{
    Write<RefItem>(*this, &RefItem::ignored, ignored);
}

std::optional<SYS_Point> ODB_DRCTraceRefItem::GetPowerPort(eEnd end) const
{
    // Empty when no port was set at that end, which keeps it distinct from a port at the origin.
    return Read<RefItem>(*this).powerPorts[end];
}

void ODB_DRCTraceRefItem::SetPowerPort(SYS_Point point, eEnd end) const
{
    if (RefItem* item = Find<RefItem>(*this))
        item->powerPorts[end] = point;
}

void ODB_DRCTraceRefItem::DeletePowerPort(eEnd end) const
{
    if (RefItem* item = Find<RefItem>(*this))
        item->powerPorts[end].reset();
}

bool ODB_DRCNetGraph::GetNextEdge(ODB_DRCNetGraphEdge& edge) const
{
    return Step<GraphEdge>(edge, Read<Graph>(*this).edges);
}

ODB_DRCNetGraphEdge ODB_DRCNetGraph::GetEdge(const ODB_DRCPath& path) const
{
    // The edge is read straight from the path's record, without a search. No graph is built here;
    // that happens in GetGraph of the associated net.
    return EdgeWithin(*this, Read<Path>(path).edge);
}

ODB_DRCNetGraphEdge ODB_DRCNetGraph::GetEdge(const ODB_DRCPin& pin) const
{
    return EdgeWithin(*this, Read<Pin>(pin).edge);
}

ODB_DRCNetGraphEdge ODB_DRCNetGraph::GetEdge(const ODB_DRCVia& via) const
{
    return EdgeWithin(*this, Read<Via>(via).edge);
}

// To walk on from an edge, take one of its ports, go to that port's node, and step through the
// node's ports to reach the neighbouring edges.
bool ODB_DRCNetGraphNode::GetNextPort(ODB_DRCNetGraphPort& port) const
{
    return Step<GraphPort>(port, Read<GraphNode>(*this).ports);
}

bool ODB_DRCNetGraphEdge::GetNextPort(ODB_DRCNetGraphPort& port) const
{
    return Step<GraphPort>(port, Read<GraphEdge>(*this).ports);
}

int ODB_DRCNetGraphEdge::GetFlags() const
{
    return Read<GraphEdge>(*this).flags;
}

ODB_DRCPath ODB_DRCNetGraphEdge::GetPath() const
{
    // Invalid when the edge stands for something else, so callers try the path, pin and via in
    // turn.
    return ODB_DRCPath(Read<GraphEdge>(*this).path);
}

ODB_DRCPin ODB_DRCNetGraphEdge::GetPin() const
{
    return ODB_DRCPin(Read<GraphEdge>(*this).pin);
}

ODB_DRCVia ODB_DRCNetGraphEdge::GetVia() const
{
    return ODB_DRCVia(Read<GraphEdge>(*this).via);
}

ODB_DRCNetGraphEdge ODB_DRCNetGraphPort::GetEdge() const
{
    return ODB_DRCNetGraphEdge(Read<GraphPort>(*this).edge);
}

ODB_DRCNetGraphNode ODB_DRCNetGraphPort::GetNode() const
{
    return ODB_DRCNetGraphNode(Read<GraphPort>(*this).node);
}

ODB_DRCPin ODB_DRCNetGraphPort::GetPin() const
{
    return ODB_DRCPin(Read<GraphPort>(*this).pin);
}

void ODB_DRCNetGraph::Dump() const
{
    // The numbers belong to this one call and depend on the order of edges, so they cannot be
    // compared between graphs.
    std::unordered_map<ODB_DRCNetGraphNode, std::size_t> numbers;
    for (const ODB_DRCNetGraphEdge& edge : EdgesOf(*this))
    {
        std::string line = Describe(edge) + ':';
        for (const ODB_DRCNetGraphPort& port : PortsOf(edge))
            line += Format(" %zu", numbers.try_emplace(port.GetNode(), numbers.size()).first->second);
        OutputDebugString(line + '\n');
    }
}
