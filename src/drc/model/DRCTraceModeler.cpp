#include "drc/model/DRCTraceModeler.h"

#include "drc/model/HostTraces.h"
#include "drc/model/TraceReferences.h"
#include "host/Ranges.h"
#include "system/Assert.h"
#include "tracemodeler/TraceModeler.h"
#include "tracemodeler/geometry/Lines.h"
#include "tracemodeler/graph/PairedPieces.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

// In the flags of a member net; either bit counts.
constexpr int kNetModelled = 0x11;
// A length in database units becomes one in metres that is a hundredth longer.
constexpr double kMinLengthFactor = 6.733333333333334e-10;
// In database units. The modeler cuts no strips along a segment shorter than a tenth of a mil.
constexpr int kShortestStrippedSegment = ToUnits(0.1 * kMetersPerMil);

bool IsModelled(const ODB_DRCAssNet& assNet)
{
    for (const ODB_DRCNet& net : NetsOf(assNet))
        if (net.GetFlags() & kNetModelled)
            return true;
    return false;
}

void Configure(cTraceModeler& modeler, bool isPair, int minPathWidth)
{
    modeler.ENA_CPL = false;
    modeler.ENA_SEL = false;
    modeler.ENA_ARE = true;
    modeler.ENA_PIN = false;
    modeler.ENA_NON = true;
    modeler.ENA_DIF = isPair;
    modeler.MER_ADJ = false;
    modeler.HOR_NEI = 15;
    modeler.MAX_ANG = 10;
    modeler.CPL_DIS = 0.02;
    modeler.ARE_DIS = 0.01;
    modeler.MIN_CPL = modeler.MIN_ARE = minPathWidth * kMinLengthFactor;
    modeler.keepEveryPiece = true;
}

bool IsDiffBranchPair(const ODB_DRCPath& a, const ODB_DRCPath& b)
{
    const eDiffBranch first = a.GetNet().GetDiffNetBranch();
    const eDiffBranch second = b.GetNet().GetDiffNetBranch();
    return first != second && first != BRANCH_NONE && second != BRANCH_NONE;
}

bool IsEitherTraceLonger(const ODB_DRCTrace& a, const ODB_DRCTrace& b, int length)
{
    const auto lengthOf = [](const ODB_DRCTrace& trace) {
        return Distance(trace.GetEnd(END_START), trace.GetEnd(END_FINISH));
    };
    return std::max(lengthOf(a), lengthOf(b)) > length;
}

// However finely the edges of the areas around them have cut the two segments. Segments that face each other for just
// their spacing do not run together longer, though rounding their ends on a turned board adds a fraction of a unit.
bool RunTogetherLonger(const SegmentCoord& a, const SegmentCoord& b, int length)
{
    return FacingLength({a.first, a.second}, {b.first, b.second}) > length + kLengthResolution;
}

void LinkDiffTraces(const ModelledTrace& a, const ModelledTrace& b)
{
    const int distance = std::abs(b.piece->offset - a.piece->offset);
    if (!IsEitherTraceLonger(a.trace, b.trace, distance) &&
        !RunTogetherLonger(a.piece->segment, b.piece->segment, distance))
        return;
    a.trace.SetDifferentialTrace(b.trace);
    a.trace.GetDifferentialTrace().SetDistance(a.DistanceTo(b.piece->offset));
    b.trace.GetDifferentialTrace().SetDistance(b.DistanceTo(a.piece->offset));
}

// How far into its host segment a piece begins, from the nearer end; then its length and its ends, so that only
// pieces of the same place and size tie. An edge ranks by the piece of it that lies nearest such an end.
using CuttingRank = std::tuple<double, double, int, int, int, int>;

CuttingRank RankOf(const cSegmet& piece)
{
    const double depth =
        std::min(Distance(piece.segment.first, piece.first), Distance(piece.second, piece.segment.second));
    return {depth, -Distance(piece.first, piece.second), piece.first.x, piece.first.y, piece.second.x, piece.second.y};
}

CuttingRank RankOf(const cTMTraceEdge& edge)
{
    CuttingRank rank = RankOf(*edge.tracePieces.front());
    for (const auto& piece : edge.tracePieces)
        rank = std::min(rank, RankOf(*piece));
    return rank;
}

// The pieces of a segment too short to have strips of its own say nothing of the areas around them, and the
// segment takes its neighbours' references instead. Every longer piece keeps a trace of its own, however short.
bool HasItsOwnStrips(const cTMTraceEdge& edge)
{
    const cSegmet& piece = *edge.tracePieces.front();
    return piece.length > 0 &&
           RoundToInt(Distance(piece.segment.first, piece.segment.second)) >= kShortestStrippedSegment;
}

// A cut within the minimum path width of an end of what is left of a host trace moves to that end, so a short piece
// goes to one neighbour or the other, or keeps a trace of its own, by the order in which they take their traces.
// The model lists its edges in an order that follows how the board was drawn. Taken from the ends of each host
// segment inward, the same board is cut alike however it lies.
std::vector<const cTMTraceEdge*> InCuttingOrder(const NGraph& model)
{
    std::vector<std::pair<CuttingRank, const cTMTraceEdge*>> ranked;
    for (const auto& edge : model.GetEdges())
        if (const cTMTraceEdge* traceEdge = AsTraceEdge(*edge); traceEdge && HasItsOwnStrips(*traceEdge))
            ranked.emplace_back(RankOf(*traceEdge), traceEdge);
    std::ranges::stable_sort(ranked, {}, &std::pair<CuttingRank, const cTMTraceEdge*>::first);

    std::vector<const cTMTraceEdge*> edges;
    for (const auto& [rank, edge] : ranked)
        edges.push_back(edge);
    return edges;
}

// Both traces of a pair are found before either is cut, and a pair of which one is not found is left whole. True when
// a trace was stored.
bool StoreEdge(const cTMTraceEdge& edge, HostTraces& hostTraces, int minPathWidth)
{
    const TraceReferences references(edge, minPathWidth);
    bool stored = false;
    for (const auto& [piece, partner] : PairUpPieces(edge.tracePieces, IsDiffBranchPair))
    {
        if (!partner)
        {
            if (const auto trace = hostTraces.CutOut(*piece, edge, "Cannot define trace!!!"))
            {
                references.StoreReferences(*trace);
                stored = true;
            }
            continue;
        }
        const auto a = hostTraces.Find(*piece, "Cannot define trace!!!");
        if (!a)
            continue;
        const auto b = hostTraces.Find(*partner, "Cannot define trace!");
        if (!b)
            continue;
        const auto traceA = hostTraces.Cut(*a, edge);
        const auto traceB = traceA ? hostTraces.Cut(*b, edge) : std::nullopt;
        if (traceA && traceB)
        {
            references.StoreDiffReferences({*traceA, *traceB});
            LinkDiffTraces(*traceA, *traceB);
            stored = true;
        }
    }
    return stored;
}

} // namespace

bool CDRCTraceModeler::SetAssociatedNet(const ODB_DRCAssNet& net)
{
    assNet = net;
    SSM_ASSERT(assNet, "Invalid associated net!!");
    return assNet.IsValid();
}

bool CDRCTraceModeler::CreateTraceModel()
{
    if (!assNet)
        return false;
    if (IsModelled(assNet))
        return true;
    graph = assNet.GetGraph();

    ODB_DRCHighSpeed provider(SDB::GetDefaultDB());
    UpdateMinPathWidth();
    if (!provider.Init() || minPathWidth == 0)
        return false;
    const ODB_DRCENet eNet = provider.GetCreateEnetHandle(assNet);
    if (!eNet)
        return false;

    cTraceModeler modeler(&provider);
    Configure(modeler, assNet.IsDiffPairAssocNet(), minPathWidth);
    modeler.Model(eNet, true);
    if (modeler.GetResult()->GetEdges().empty())
        return false;

    if (!StoreModel(*modeler.GetResult()))
        return false;
    for (const ODB_DRCNet& net : NetsOf(assNet))
        net.SetFlags(net.GetFlags() | kNetModelled);
    return true;
}

void CDRCTraceModeler::UpdateMinPathWidth()
{
    minPathWidth = 0;
    for (const ODB_DRCNet& net : NetsOf(assNet))
        for (const ODB_DRCPath& path : PathsOf(net))
            if (minPathWidth == 0 || path.GetWidth() < minPathWidth)
                minPathWidth = path.GetWidth();
}

bool CDRCTraceModeler::StoreModel(const NGraph& model) const
{
    HostTraces hostTraces(assNet, minPathWidth);
    bool stored = false;
    for (const cTMTraceEdge* edge : InCuttingOrder(model))
        stored |= StoreEdge(*edge, hostTraces, minPathWidth);
    // Without a trace of the model to take them from, the others would have no references at all.
    if (stored)
        InheritReferences(assNet, hostTraces.GetUnmodelled());
    return stored;
}
