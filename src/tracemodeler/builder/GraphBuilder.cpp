/*
 * Fills the graph in a fixed order: e-nets, pads, traces, from-tos, then the merging of nodes in
 * areas. From-tos come after pads and traces because an end counts as open when no node was there
 * and one had to be created. Open ends are joined to pads at their position and then to each
 * other, one e-net at a time.
 */
#include "tracemodeler/builder/GraphBuilder.h"

#include "tracemodeler/builder/AreaNodes.h"
#include "tracemodeler/builder/PadEdges.h"
#include "tracemodeler/builder/TraceEdges.h"
#include "tracemodeler/context/Cursors.h"
#include "tracemodeler/graph/NetGraph.h"

#include <map>
#include <utility>

namespace
{

// The ends of from-tos that met no conductor. Those at one place are one node, whatever their layers.
class OpenEnds
{
public:
    explicit OpenEnds(NGraph& graph) : graph(graph) {}

    // Ties the node to the pad edges at its position without regard to the layer.
    void Add(cTMNode& node)
    {
        for (const auto& edge : graph.GetEdges())
            if (const cTMPadGeometry* pad = edge->GetGeometry(); pad && pad->place.position == node.position)
                edge->AttachNode(node);
        added.push_back(&node);
    }

    void MergeCoincident()
    {
        // The exchange empties the list, so each call handles only the ends added since the last
        // one. The map keeps the first node of each position, and that one is never deleted here.
        for (cTMNode* node : std::exchange(added, {}))
        {
            cTMNode& first = *firstAt.try_emplace(node->position, node).first->second;
            if (&first == node)
                continue;
            // Walks a copy, because ReplaceNode changes the node's own list.
            for (cTMEdge* edge : std::vector(node->edges))
                edge->ReplaceNode(*node, first);
            graph.DeleteNode(*node);
        }
    }

private:
    NGraph& graph;
    std::vector<cTMNode*> added;
    std::map<SYS_Point, cTMNode*> firstAt;
};

void AddFromToEdge(const cTMContext& context, const ODB_DRCFromTo& fromTo, OpenEnds& openEnds)
{
    NGraph& graph = *context.graph;
    const FromToPars pars = context.provider->GetFromToPars(fromTo);
    // The ends are looked up in order. If both fall on one place and layer, the second finds the
    // node that the first created, and it is listed as open once.
    const std::array ends = {graph.FindOrAddNode(pars.first, pars.firstLayer, *context.spatialIndex, 0),
                             graph.FindOrAddNode(pars.second, pars.secondLayer, *context.spatialIndex, 0)};
    cTMEdge& edge = graph.AddEdge(std::make_unique<cTMFromToEdge>(fromTo, pars));
    for (const auto& [node, created] : ends)
    {
        edge.AttachNode(node);
        if (created)
            openEnds.Add(node);
    }
}

} // namespace

void cTMGraphBuilder::Build()
{
    AddENets();
    AddPadEdges(context);
    AddTraceEdges(context);
    AddFromToEdges();
    if (!context.keepEveryPiece)
        MergeAreaNodes(context);
}

void cTMGraphBuilder::AddENets()
{
    for (cTMENetRef eNet(context); eNet.Next();)
        context.graph->AddENet(eNet.GetHandle(),
                               eNet.IsOwn() ? cTMENetRecord::ENET_OWN : cTMENetRecord::ENET_NEIGHBOUR);
}

void cTMGraphBuilder::AddFromToEdges()
{
    OpenEnds openEnds(*context.graph);
    for (const ODB_DRCENet& eNet : context.eNets)
    {
        if (context.provider->IsSupplyNet(eNet))
            continue;
        for (const ODB_DRCFromTo& fromTo : context.provider->GetENetFromTos(eNet))
            AddFromToEdge(context, fromTo, openEnds);
        openEnds.MergeCoincident();
    }
}
