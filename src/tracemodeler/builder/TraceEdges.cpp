/*
 * Makes a trace edge from each cross section of the context. The links of a section become trace
 * and area pieces, the traces are tied to nodes, and the pieces are laid out across the edge
 * before it enters the graph, where it may be split and limited. The cover finder is shared by all
 * sections, so the strips of a long segment are sorted once and not for each piece. Pieces without
 * a trace make no edge.
 */
#include "tracemodeler/builder/TraceEdges.h"

#include "tracemodeler/builder/ConductorLayout.h"
#include "tracemodeler/builder/EdgeSplitting.h"
#include "tracemodeler/context/Cursors.h"
#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace
{

// Neighbouring pieces round their common end on their own.
constexpr int kNodeSearchRadius = 1;

// Of each own segment with many strips, the strips that run under it on other layers, so that the nearest that covers
// a point is found without a walk over all of them. The strips do not change while the edges are made.
class cTMCoverFinder
{
public:
    explicit cTMCoverFinder(cTMContext& context) : context(context) {}

    // Per side, the nearest of the strips that cover the parameter, and of those the first.
    std::array<cTMCover, 2> Find(const cTMSegmentRef& segment, double parameter)
    {
        // The strips of segment i are those from segStripStart[i] up to segStripStart[i + 1], so
        // the array needs one entry more than there are segments.
        const int stripCount =
            context.segStripStart[segment.GetIndex() + 1] - context.segStripStart[segment.GetIndex()];
        if (stripCount < kFewStrips)
            return WalkAll(segment, parameter);
        std::array<cTMCover, 2> covers;
        const std::array<std::vector<Candidate>, 2>& sides = CandidatesOf(segment);
        for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
        {
            const Candidate* nearest = FindNearest(sides[side], parameter);
            if (nearest)
                covers[side] = {cTMStripRef(context, nearest->strip).GetAreaHandle(), nearest->depth};
        }
        return covers;
    }

private:
    // Fewer are quicker walked than sorted.
    static constexpr int kFewStrips = 32;

    // A strip as an interval of parameters along its segment, with its distance in layers.
    struct Candidate
    {
        double start = 0;
        double end = 0;
        // The farthest end of this candidate and of those before it.
        double reach = 0;
        int depth = 0;
        int strip = 0;

        bool IsBefore(const Candidate& other) const
        {
            return depth != other.depth ? depth < other.depth : strip < other.strip;
        }
    };

    std::array<cTMCover, 2> WalkAll(const cTMSegmentRef& segment, double parameter) const
    {
        std::array<cTMCover, 2> covers;
        for (cTMStripRef strip(context); segment.NextStrip(strip);)
        {
            const eSide side = strip.GetLayer() < segment.GetLayer() ? SIDE_TOP : SIDE_BOTTOM;
            const int depth = std::abs(strip.GetLayer() - segment.GetLayer());
            // The strict comparison of depths keeps the first of equally near strips, where
            // IsBefore takes the lower index. A strip with a NaN end fails the comparisons and
            // covers nothing.
            if (depth > 0 && depth < covers[side].depth && strip.GetStart() <= parameter &&
                parameter <= strip.GetEnd() && context.strips[strip.GetIndex()].IsUnderSegment())
                covers[side] = {strip.GetAreaHandle(), depth};
        }
        return covers;
    }

    // In the order of their starts.
    const std::array<std::vector<Candidate>, 2>& CandidatesOf(const cTMSegmentRef& segment)
    {
        // An entry that exists is complete, since it is filled in the call that creates it.
        // References into the map outlast later insertions.
        const auto [found, isNew] = candidates.try_emplace(segment.GetIndex());
        if (!isNew)
            return found->second;
        for (cTMStripRef strip(context); segment.NextStrip(strip);)
        {
            const eSide side = strip.GetLayer() < segment.GetLayer() ? SIDE_TOP : SIDE_BOTTOM;
            const int depth = std::abs(strip.GetLayer() - segment.GetLayer());
            // NaN would break the order that the sort and the binary search rely on.
            const bool isBounded = !std::isnan(strip.GetStart()) && !std::isnan(strip.GetEnd());
            if (depth > 0 && isBounded && context.strips[strip.GetIndex()].IsUnderSegment())
                found->second[side].push_back({strip.GetStart(), strip.GetEnd(), 0, depth, strip.GetIndex()});
        }
        for (std::vector<Candidate>& side : found->second)
        {
            std::stable_sort(side.begin(), side.end(),
                             [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
            // A running maximum: ends 3, 8, 5 give reaches 3, 8, 8.
            double reach = -std::numeric_limits<double>::infinity();
            for (Candidate& candidate : side)
                candidate.reach = reach = std::max(reach, candidate.end);
        }
        return found->second;
    }

    static const Candidate* FindNearest(const std::vector<Candidate>& side, double parameter)
    {
        const Candidate* nearest = nullptr;
        // Finds the first candidate that starts beyond the parameter; only those before it can
        // cover. Going back, the walk stops where the reach falls short, as nothing earlier gets
        // that far either. For parameter 6 and intervals 0-3, 1-8, 4-5 and 7-9 it starts at 4-5,
        // which ends too soon, takes 1-8, and stops at 0-3 with its reach of 3.
        auto at = std::upper_bound(side.begin(), side.end(), parameter,
                                   [](double value, const Candidate& candidate) { return value < candidate.start; });
        while (at != side.begin() && (--at)->reach >= parameter)
        {
            if (at->end >= parameter && (!nearest || at->IsBefore(*nearest)))
                nearest = &*at;
        }
        return nearest;
    }

    cTMContext& context;
    std::unordered_map<int, std::array<std::vector<Candidate>, 2>> candidates;
};

std::unique_ptr<cSegmet> NewTracePiece(cTMContext& context, const cTMLinkRef& link, cTMCoverFinder& covers)
{
    const cTMSegmentRef segment = link.GetSegment();
    // The piece keeps the ends of its whole segment in a settled order, beside the start and end
    // of its own stretch.
    const cTMSegment ends = segment.GetPoints().Ordered();
    auto piece = std::make_unique<cSegmet>(segment.GetTrace(), SegmentCoord{ends.start, ends.end}, link.GetStart(),
                                           link.GetEnd());
    piece->width = context.provider->GetTraceWidth(piece->trace);
    // The cover is looked up at the middle of the stretch, as a parameter on the segment as it
    // stands and not on the ordered ends.
    if (segment.IsOwn())
        piece->covers =
            covers.Find(segment, segment.GetPoints().Line().ParamOf(Centroid(link.GetStart(), link.GetEnd())));
    return piece;
}

std::unique_ptr<cSegmet> NewAreaPiece(const cTMLinkRef& link)
{
    auto piece = std::make_unique<cSegmet>(link.GetStrip().GetAreaHandle(), link.GetStart(), link.GetEnd());
    piece->width = ToMeters(link.GetStrip().GetWidth());
    return piece;
}

// Gives the edge its pieces, in the reverse order of the links. Answers with the first link of an own segment.
cTMLinkRef ReadSection(cTMContext& context, const cTMSectionRef& section, cTMTraceEdge& edge, cTMCoverFinder& covers)
{
    cTMLinkRef firstOwn(context);
    for (cTMLinkRef link(context); section.NextLink(link);)
    {
        const bool isTrace = link.GetKind() == LINK_SEGMENT;
        cSegmet& piece = isTrace ? *edge.tracePieces.emplace_back(NewTracePiece(context, link, covers))
                                 : *edge.areaPieces.emplace_back(NewAreaPiece(link));
        piece.layer = link.GetLayer();
        // All pieces share the length of the section; CheckPlaneLayer reads it from the first
        // trace.
        piece.length = section.GetLength();
        if (isTrace && !firstOwn && link.GetSegment().IsOwn())
            firstOwn = link;
    }
    // The order counts: the first trace piece is the line from which the offsets are measured, so
    // that is the last segment among the links.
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
        // Both ends may settle on a node up to the search radius away, so a very short piece can
        // find one node twice.
        cTMNode& a = context.graph->FindOrAddNode(piece->first, piece->layer, index, kNodeSearchRadius).node;
        cTMNode& b = context.graph->FindOrAddNode(piece->second, piece->layer, index, kNodeSearchRadius).node;
        if (&a == &b)
        {
            // Only emptied here and erased after the loop, which is still walking the list. Its
            // node stays in the graph, perhaps without an edge; NodesOfENet passes over such
            // nodes.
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

void AddTraceEdge(cTMContext& context, const cTMSectionRef& section, cTMCoverFinder& covers)
{
    auto edge = std::make_unique<cTMTraceEdge>();
    const cTMLinkRef firstOwn = ReadSection(context, section, *edge, covers);
    AttachPieces(context, *edge);
    // The layout steps below all measure from the first trace piece, so they need one.
    if (edge->tracePieces.empty())
        return;

    SetRecordOffsets(*edge);
    if (!context.noAreas)
    {
        // Strips are merged before they are cut, so that a trace cuts the whole band at once. The
        // planes come last, as they are judged by the widths that are left.
        MergeOverlappingStrips(*edge);
        CutStripsBySegments(*edge, *context.provider);
        // A section without an own segment has no reference line, and its strips stay as they are.
        if (firstOwn)
            AddPlaneReferences(*edge, context, firstOwn.GetPoints());
    }
    edge->Finish(*context.provider);

    // The edge is used only through the parts from here on. LimitConductors may remove a part from
    // the graph, so its pointer must not be used after the call.
    for (cTMTraceEdge* part : SplitEdgeAtPlanes(context, context.graph->AddEdge(std::move(edge))))
        LimitConductors(context, *part);
}

} // namespace

void AddTraceEdges(cTMContext& context)
{
    cTMCoverFinder covers(context);
    for (cTMSectionRef section(context); section.Next();)
        AddTraceEdge(context, section, covers);
}
