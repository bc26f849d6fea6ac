/*
 * Thins out a finished graph in repeated passes. Each pass removes the nets of uncoupled
 * neighbours, then stubs, then loose nodes, and at last the far parts of supply nets. Coupling is
 * read from the trace edges: one with more than one trace piece counts as coupled, and no step
 * removes it. What one step takes away can expose work for another, so the passes go on until one
 * removes nothing, no net record is left, or the limit is reached.
 */
#include "tracemodeler/graph/CleanUp.h"

#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>
#include <unordered_set>

namespace
{

constexpr int kMaxPasses = 3;

bool IsMultiPiece(const cTMEdge& edge)
{
    const cTMTraceEdge* traceEdge = AsTraceEdge(edge);
    return traceEdge && traceEdge->tracePieces.size() > 1;
}

// A single piece that is shorter than it is wide: length 3 and width 5 make a stub, 5 and 5 do
// not.
bool IsStub(const cTMEdge& edge)
{
    const cTMTraceEdge* traceEdge = AsTraceEdge(edge);
    return traceEdge && !IsMultiPiece(edge) && traceEdge->tracePieces[0]->length < traceEdge->tracePieces[0]->width;
}

// A via alone does not hold a node, as it leads on to nothing in that node's layer.
bool IsLoose(const cTMNode& node)
{
    return node.edges.empty() || (node.edges.size() == 1 && node.edges[0]->kind == cTMEdge::KIND_VIA);
}

// Each step answers whether it removed anything.
class CleanUp
{
public:
    CleanUp(NGraph& graph, const ODB_DRCHighSpeed& provider) : graph(graph), provider(provider) {}

    bool RemoveUncoupledNeighbours();
    bool RemoveStubs();
    bool RemoveLooseNodes();
    bool PruneSupplyNets();

private:
    std::unordered_set<ODB_DRCENet> ENetsToKeep() const;
    bool EdgeBelongsToENet(const cTMEdge& edge, const ODB_DRCENet& eNet) const;
    std::vector<cTMEdge*> EdgesOfENet(const ODB_DRCENet& eNet) const;
    void RemoveENet(const ODB_DRCENet& eNet);
    bool PruneENet(const ODB_DRCENet& eNet);

    NGraph& graph;
    const ODB_DRCHighSpeed& provider;
};

bool CleanUp::RemoveUncoupledNeighbours()
{
    const std::unordered_set<ODB_DRCENet> kept = ENetsToKeep();
    // Half of a differential pair stays when its twin is kept, even if it couples to nothing
    // itself.
    const auto isTwinKept = [&](const ODB_DRCENet& eNet) {
        return provider.IsDiffPairENet(eNet) && kept.contains(provider.GetDiffTwinENet(eNet));
    };
    // A copy, because RemoveENet erases from the graph's own list during the loop.
    const std::vector<cTMENetRecord> records = graph.GetENets();
    for (const cTMENetRecord& record : records)
        if (!kept.contains(record.eNet) && !isTwinKept(record.eNet))
            RemoveENet(record.eNet);
    return graph.GetENets().size() != records.size();
}

bool CleanUp::RemoveStubs()
{
    const std::size_t before = graph.GetEdges().size();
    // Removing an edge leaves the node list alone, so the loop stays valid. A node that loses a
    // stub here may become the open end of another, which goes in this pass if the loop has yet to
    // reach it, or else is left for a later pass.
    for (const auto& node : graph.GetNodes())
        if (node->edges.size() == 1 && IsStub(*node->edges[0]))
            graph.RemoveEdge(*node->edges[0]);
    return graph.GetEdges().size() != before;
}

bool CleanUp::RemoveLooseNodes()
{
    // Gathered first, since deleting a node erases it from the list that is being walked.
    std::vector<cTMNode*> loose;
    for (const auto& node : graph.GetNodes())
        if (IsLoose(*node))
            loose.push_back(node.get());

    for (cTMNode* node : loose)
    {
        if (!node->edges.empty())
        {
            // The via must let go of the node before the node is deleted. It is dropped with its
            // last node only: of two loose ends, the first leaves the via in place and the second
            // takes it along.
            cTMEdge& via = *node->edges[0];
            via.DetachNode(*node);
            if (via.nodes.empty())
                graph.DropEdge(via);
        }
        graph.DeleteNode(*node);
    }
    return !loose.empty();
}

bool CleanUp::PruneSupplyNets()
{
    bool removed = false;
    // Walks a copy, as PruneENet may delete the record of the net.
    for (const cTMENetRecord& record : std::vector(graph.GetENets()))
        if (provider.IsSupplyNet(record.eNet))
            removed |= PruneENet(record.eNet);
    return removed;
}

std::unordered_set<ODB_DRCENet> CleanUp::ENetsToKeep() const
{
    std::unordered_set<ODB_DRCENet> kept;
    for (const cTMENetRecord& record : graph.GetENets())
        if (record.kind != cTMENetRecord::ENET_NEIGHBOUR)
            kept.insert(record.eNet);
    // A neighbour is kept as soon as one of its traces is a piece of a coupled edge, whichever
    // place it has there.
    for (const auto& edge : graph.GetEdges())
        if (IsMultiPiece(*edge))
            for (const auto& piece : AsTraceEdge(*edge)->tracePieces)
                kept.insert(provider.GetElecNet(piece->trace));
    return kept;
}

bool CleanUp::EdgeBelongsToENet(const cTMEdge& edge, const ODB_DRCENet& eNet) const
{
    // GetENet would answer for the first piece only, yet a coupled edge belongs to the net of each
    // of its trace pieces.
    if (const cTMTraceEdge* traceEdge = AsTraceEdge(edge))
        return std::ranges::any_of(traceEdge->tracePieces,
                                   [&](const auto& piece) { return provider.GetElecNet(piece->trace) == eNet; });
    return edge.GetENet(provider) == eNet;
}

std::vector<cTMEdge*> CleanUp::EdgesOfENet(const ODB_DRCENet& eNet) const
{
    // The list of pointers lets callers remove edges while they go through it.
    std::vector<cTMEdge*> edges;
    for (const auto& edge : graph.GetEdges())
        if (EdgeBelongsToENet(*edge, eNet))
            edges.push_back(edge.get());
    return edges;
}

void CleanUp::RemoveENet(const ODB_DRCENet& eNet)
{
    for (cTMEdge* edge : EdgesOfENet(eNet))
        if (!IsMultiPiece(*edge))
            graph.RemoveEdge(*edge);
    graph.DeleteENetRecord(eNet);
}

// Keeps what leads from the coupled edges up to the next pin or via.
bool CleanUp::PruneENet(const ODB_DRCENet& eNet)
{
    const std::vector<cTMEdge*> edges = EdgesOfENet(eNet);
    if (edges.empty())
        return false;

    // The coupled edges are the starting points of the search; the net's other edges count as
    // unreached until it meets them.
    std::vector<const cTMEdge*> frontier;
    std::unordered_set<const cTMEdge*> unreached;
    for (const cTMEdge* edge : edges)
        if (IsMultiPiece(*edge))
            frontier.push_back(edge);
        else
            unreached.insert(edge);
    if (frontier.empty())
    {
        // Without any coupling, nothing of the supply net is worth keeping, its record included.
        RemoveENet(eNet);
        return true;
    }

    // The frontier grows while it is read, hence the index instead of iterators. Erasing from
    // `unreached` marks an edge as met, so none is queued twice, and edges of other nets are
    // passed over. Pins and vias are met but not queued: from a coupled edge over trace A to a
    // via, A and the via stay, and a trace B that hangs only on the via's far node goes.
    for (std::size_t i = 0; i < frontier.size(); ++i)
        for (const cTMNode* node : frontier[i]->nodes)
            for (cTMEdge* next : node->edges)
                if (unreached.erase(next) != 0 && !next->GetGeometry())
                    frontier.push_back(next);

    for (cTMEdge* edge : edges)
        if (unreached.contains(edge))
            graph.RemoveEdge(*edge);
    return !unreached.empty();
}

} // namespace

void PostProcess(NGraph& graph, const ODB_DRCHighSpeed& provider, bool keepStubs)
{
    CleanUp cleanUp(graph, provider);
    bool removed = true;
    for (int pass = 0; pass < kMaxPasses && removed && !graph.GetENets().empty(); ++pass)
    {
        // Starts the flag afresh for this pass. The later steps use `|=`, which still runs them
        // when something has been removed already.
        removed = cleanUp.RemoveUncoupledNeighbours();
        removed |= !keepStubs && cleanUp.RemoveStubs();
        // Comes after the steps that remove edges, as these leave nodes without any.
        removed |= cleanUp.RemoveLooseNodes();
        removed |= cleanUp.PruneSupplyNets();
    }
}
