#include "tracemodeler/builder/TraceEdges.h"

#include "tracemodeler/builder/ConductorLayout.h"
#include "tracemodeler/builder/EdgeSplitting.h"
#include "tracemodeler/context/Cursors.h"
#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>

namespace
{

// Neighbouring pieces round their common end on their own.
constexpr int kNodeSearchRadius = 1;

// From the strips of the link's own segment, at the middle of the link.
std::array<cTMCover, 2> FindCovers(cTMContext& context, const cTMLinkRef& link)
{
    const cTMSegmentRef segment = link.GetSegment();
    const double middle = segment.GetPoints().Line().ParamOf(Centroid(link.GetStart(), link.GetEnd()));
    std::array<cTMCover, 2> covers;
    for (cTMStripRef strip(context); segment.NextStrip(strip);)
    {
        const eSide side = strip.GetLayer() < segment.GetLayer() ? SIDE_TOP : SIDE_BOTTOM;
        const int depth = std::abs(strip.GetLayer() - segment.GetLayer());
        if (depth > 0 && depth < covers[side].depth && strip.GetStart() <= middle && middle <= strip.GetEnd() &&
            context.strips[strip.GetIndex()].IsUnderSegment())
            covers[side] = {strip.GetAreaHandle(), depth};
    }
    return covers;
}

std::unique_ptr<cSegmet> NewTracePiece(cTMContext& context, const cTMLinkRef& link)
{
    const cTMSegmentRef segment = link.GetSegment();
    const cTMSegment ends = segment.GetPoints().Ordered();
    auto piece = std::make_unique<cSegmet>(segment.GetTrace(), SegmentCoord{ends.start, ends.end}, link.GetStart(),
                                           link.GetEnd());
    piece->width = context.provider->GetTraceWidth(piece->trace);
    if (segment.IsOwn())
        piece->covers = FindCovers(context, link);
    return piece;
}

std::unique_ptr<cSegmet> NewAreaPiece(const cTMLinkRef& link)
{
    auto piece = std::make_unique<cSegmet>(link.GetStrip().GetAreaHandle(), link.GetStart(), link.GetEnd());
    piece->width = ToMeters(link.GetStrip().GetWidth());
    return piece;
}

// Gives the edge its pieces, in the reverse order of the links. Answers with the first link of an own segment.
cTMLinkRef ReadSection(cTMContext& context, const cTMSectionRef& section, cTMTraceEdge& edge)
{
    cTMLinkRef firstOwn(context);
    for (cTMLinkRef link(context); section.NextLink(link);)
    {
        const bool isTrace = link.GetKind() == LINK_SEGMENT;
        cSegmet& piece = isTrace ? *edge.tracePieces.emplace_back(NewTracePiece(context, link))
                                 : *edge.areaPieces.emplace_back(NewAreaPiece(link));
        piece.layer = link.GetLayer();
        piece.length = section.GetLength();
        if (isTrace && !firstOwn && link.GetSegment().IsOwn())
            firstOwn = link;
    }
    std::ranges::reverse(edge.tracePieces);
    std::ranges::reverse(edge.areaPieces);
    return firstOwn;
}

// A piece whose ends fall into one node is dropped.
void AttachPieces(const cTMContext& context, cTMTraceEdge& edge)
{
    cTMSpatialIndex& index = *context.spatialIndex;
    for (auto& piece : edge.tracePieces)
    {
        cTMNode& a = context.graph->FindOrAddNode(piece->first, piece->layer, index, kNodeSearchRadius).node;
        cTMNode& b = context.graph->FindOrAddNode(piece->second, piece->layer, index, kNodeSearchRadius).node;
        if (&a == &b)
        {
            piece.reset();
            continue;
        }
        piece->SetNodes(a, b);
        edge.AttachNode(a);
        edge.AttachNode(b);
        piece->FileIn(index);
    }
    std::erase(edge.tracePieces, nullptr);
}

void AddTraceEdge(cTMContext& context, const cTMSectionRef& section)
{
    auto edge = std::make_unique<cTMTraceEdge>();
    const cTMLinkRef firstOwn = ReadSection(context, section, *edge);
    AttachPieces(context, *edge);
    if (edge->tracePieces.empty())
        return;

    SetRecordOffsets(*edge);
    if (!context.noAreas)
    {
        MergeOverlappingStrips(*edge);
        CutStripsBySegments(*edge, *context.provider);
        if (firstOwn)
            AddPlaneReferences(*edge, context, firstOwn.GetPoints());
    }
    edge->Finish(*context.provider);

    for (cTMTraceEdge* part : SplitEdgeAtPlanes(context, context.graph->AddEdge(std::move(edge))))
        LimitConductors(context, *part);
}

} // namespace

void AddTraceEdges(cTMContext& context)
{
    for (cTMSectionRef section(context); section.Next();)
        AddTraceEdge(context, section);
}
