/*
 * Replaces a trace edge by several smaller ones, divided by layer at bare planes or by offset into
 * groups side by side. Both ways copy the chosen pieces into new edges and remove the old edge
 * last, since the copies are made from it. After a split the old reference is dead, and a caller
 * must go on with the edges it is given.
 */
#include "tracemodeler/builder/EdgeSplitting.h"

#include "tracemodeler/builder/ConductorLayout.h"
#include "tracemodeler/context/Context.h"
#include "tracemodeler/graph/NetGraph.h"
#include "tracemodeler/graph/PairedPieces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{

// The source keeps its pieces, so one strip can be copied into several groups.
template <class Test>
cTMPieces CopyPieces(const cTMPieces& pieces, Test test)
{
    cTMPieces copies;
    for (const auto& piece : pieces)
        if (test(*piece))
            copies.push_back(std::make_unique<cSegmet>(*piece));
    return copies;
}

cTMTraceEdge& AddEdgeOf(const cTMContext& context, cTMPieces tracePieces, cTMPieces areaPieces)
{
    cTMTraceEdge& edge = context.graph->AddEdge(std::make_unique<cTMTraceEdge>());
    edge.tracePieces = std::move(tracePieces);
    edge.areaPieces = std::move(areaPieces);
    for (const auto& piece : edge.tracePieces)
    {
        edge.AttachNode(*piece->nodeA);
        edge.AttachNode(*piece->nodeB);
    }
    // The offsets are measured anew, as the first trace of this edge may be another than that of
    // the old one. There must be at least one trace.
    SetRecordOffsets(edge);
    edge.Finish(*context.provider);
    return edge;
}

std::vector<int> FindSplitLayers(const cTMContext& context, const cTMTraceEdge& edge)
{
    const auto [lowest, highest] = GetTraceLayers(edge);
    std::vector<int> layers;
    for (int layer = lowest + 1; layer < highest; ++layer)
        if (context.planeLayers[layer] && std::ranges::count(edge.tracePieces, layer, &cSegmet::layer) == 0 &&
            std::ranges::count(edge.areaPieces, layer, &cSegmet::layer) == 0)
            layers.push_back(layer);
    return layers;
}

// Equal offsets are all kept, so there is one entry for each conductor, as the grouping by index
// needs.
std::vector<int> SortedOffsets(const cTMTraceEdge& edge)
{
    std::vector<int> offsets;
    for (const cTMPieces* pieces : {&edge.tracePieces, &edge.areaPieces})
        for (const auto& piece : *pieces)
            offsets.push_back(piece->offset);
    std::ranges::sort(offsets);
    return offsets;
}

// Of the pieces whose offsets lie in a closed range. A partner goes where its piece goes.
void AddGroup(const cTMContext& context, const cTMTraceEdge& edge, const std::vector<cTMPairedPieces>& pairs, int from,
              int to)
{
    const auto isInRange = [&](const cSegmet& piece) { return piece.offset >= from && piece.offset <= to; };
    cTMPieces traces = CopyPieces(edge.tracePieces, [&](const cSegmet& piece) {
        // Compares addresses, so the test must see the edge's own pieces and not copies. A partner
        // is judged by its piece's offset, even if its own lies in another group.
        const auto pair = std::ranges::find(pairs, &piece, &cTMPairedPieces::partner);
        return isInRange(pair == pairs.end() ? piece : *pair->piece);
    });
    if (traces.empty())
        return;
    cTMPieces strips = CopyPieces(edge.areaPieces, [&](const cSegmet& strip) {
        return isInRange(strip) || std::ranges::any_of(traces, [&](const auto& trace) { return strip.Covers(*trace); });
    });
    AddEdgeOf(context, std::move(traces), std::move(strips));
}

} // namespace

std::vector<cTMTraceEdge*> SplitEdgeAtPlanes(const cTMContext& context, cTMTraceEdge& edge)
{
    std::vector<int> bounds = FindSplitLayers(context, edge);
    if (bounds.empty())
        return {&edge};
    // Closes the last interval. Traces on layers 1, 3 and 6 with bare planes 2 and 4 give three
    // parts: below 2, between 2 and 4, and above 4. An interval without a trace gives none, and
    // its strips are dropped.
    bounds.push_back(INT_MAX);

    std::vector<cTMTraceEdge*> parts;
    int above = -1;
    for (const int below : bounds)
    {
        const auto isBetween = [&](const cSegmet& piece) { return above < piece.layer && piece.layer < below; };
        if (cTMPieces traces = CopyPieces(edge.tracePieces, isBetween); !traces.empty())
            parts.push_back(&AddEdgeOf(context, std::move(traces), CopyPieces(edge.areaPieces, isBetween)));
        above = below;
    }
    context.graph->RemoveEdge(edge);
    return parts;
}

void LimitConductors(const cTMContext& context, cTMTraceEdge& edge)
{
    // At least 1, so the divisions below never meet a zero.
    const std::size_t limit = std::clamp(context.maxCoupled, 1, kMaxConductors);
    const std::size_t count = edge.tracePieces.size() + edge.areaPieces.size();
    if (count <= limit)
        return;

    const ODB_DRCHighSpeed& provider = *context.provider;
    const auto pairs = PairUpPieces(edge.tracePieces, [&](const ODB_DRCPath& a, const ODB_DRCPath& b) {
        return provider.GetDiffTwinENet(provider.GetElecNet(a)) == provider.GetElecNet(b);
    });
    std::vector<int> offsets = SortedOffsets(edge);
    // Offsets run to the left of the first trace, and which way that trace runs follows its coordinates. The groups
    // are counted off from the side nearer to it, so that a mirrored or turned edge is parted the same way.
    const std::int64_t first = edge.tracePieces.front()->offset;
    if (std::abs(offsets.back() - first) < std::abs(offsets.front() - first))
        std::ranges::reverse(offsets);
    // Both divisions round up, which evens out the groups: 7 conductors with a limit of 6 give 2
    // groups of up to 4, so 4 and 3 rather than 6 and 1.
    const std::size_t groupCount = (count - 1) / limit + 1;
    const std::size_t groupSize = (count - 1) / groupCount + 1;
    for (std::size_t start = 0; start < count; start += groupSize)
    {
        // The offsets may run downwards after the reversal, so the range is put in order first.
        const auto [from, to] = std::minmax(offsets[start], offsets[std::min(start + groupSize, count) - 1]);
        AddGroup(context, edge, pairs, from, to);
    }
    context.graph->RemoveEdge(edge);
}
