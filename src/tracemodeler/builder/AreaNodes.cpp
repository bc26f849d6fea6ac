/*
 * Merges the graph nodes of each signal e-net that lie in the same metal area or in areas that
 * touch. Nodes are sorted by layer, paired with the areas at their position, and taken off that
 * list group by group; each group then hands its edges to one node at its centroid. The list is
 * the shared state: a node's entries turn null when it is taken, so a deleted node is not met
 * again. Edges must be in the graph beforehand, since a node's e-net is read from its first edge.
 */
#include "tracemodeler/builder/AreaNodes.h"

#include "tracemodeler/context/Context.h"
#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>
#include <map>

namespace
{

struct NodeInArea
{
    // Null once it is merged.
    cTMNode* node = nullptr;
    ODB_DRCMetalArea area;
};

// Their outlines meet; an area wholly inside another does not count.
bool AreasTouch(const ODB_DRCMetalArea& a, const ODB_DRCMetalArea& b, const ODB_DRCHighSpeed& provider)
{
    if (!provider.GetMetalAreaBox(a).Meets(provider.GetMetalAreaBox(b)))
        return false;
    const std::span<const SYS_Point> p = provider.GetMetalAreaVertices(a);
    const std::span<const SYS_Point> q = provider.GetMetalAreaVertices(b);
    // The modulo closes the outline: with 4 vertices, i = 3 tests the side from p[3] back to p[0].
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < q.size(); ++j)
            if (IntersectSegments(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()]))
                return true;
    return false;
}

SYS_Point TruncatedCentroid(const std::vector<cTMNode*>& nodes)
{
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const cTMNode* node : nodes)
    {
        x += node->position.x;
        y += node->position.y;
    }
    // The signed size keeps a negative sum negative. Division truncates towards zero: x values 1
    // and -4 give -3 / 2 = -1. The list must not be empty.
    return {static_cast<int>(x / std::ssize(nodes)), static_cast<int>(y / std::ssize(nodes))};
}

bool HasCollapsedPiece(const cTMEdge& edge)
{
    const cTMTraceEdge* traceEdge = AsTraceEdge(edge);
    return traceEdge &&
           std::ranges::any_of(traceEdge->tracePieces, [](const auto& piece) { return piece->nodeA == piece->nodeB; });
}

void MergeNodes(const cTMContext& context, const std::vector<cTMNode*>& group)
{
    NGraph& graph = *context.graph;
    // The target may itself be one of the group, when the centroid falls on it; the loop then
    // leaves it alone.
    cTMNode& target = graph.FindOrAddNode(TruncatedCentroid(group), group[0]->layer, *context.spatialIndex, 0).node;
    for (cTMNode* node : group)
    {
        if (node == &target)
            continue;
        // ReplaceNode takes the edge off this node's list, so the front is a new edge each time
        // and the loop ends.
        while (!node->edges.empty())
        {
            cTMEdge& edge = *node->edges.front();
            edge.ReplaceNode(*node, target);
            if (HasCollapsedPiece(edge))
                graph.RemoveEdge(edge);
        }
        graph.DeleteNode(*node);
    }
}

std::vector<NodeInArea> FindAreas(const std::vector<cTMNode*>& nodes, const ODB_DRCENet& eNet,
                                  const ODB_DRCHighSpeed& provider)
{
    std::vector<NodeInArea> found;
    for (cTMNode* node : nodes)
        for (const ODB_DRCMetalArea& area :
             provider.GetCouplingMetalAreas({node->position, node->position}, node->layer, node->layer))
            if (provider.GetAreaType(area) == METAL_OUTLINE && provider.GetElecNet(area) == eNet)
                found.push_back({node, area});
    return found;
}

// The nodes in an area and in those that touch it, each once. They are struck off the list.
std::vector<cTMNode*> TakeGroup(std::vector<NodeInArea>& list, const ODB_DRCMetalArea& area,
                                const ODB_DRCHighSpeed& provider)
{
    // Remembers the answer for each area key, so an area that holds many nodes is tested once.
    // Each area is compared with the given one only: if A touches B and B touches C but not A, a
    // group taken for A leaves out nodes that lie in C alone.
    std::map<std::uint64_t, bool> joins = {{area.GetKey(), true}};
    std::vector<cTMNode*> group;
    for (const NodeInArea& entry : list)
    {
        cTMNode* node = entry.node;
        if (!node)
            continue;
        if (!joins.contains(entry.area.GetKey()))
            joins[entry.area.GetKey()] = AreasTouch(entry.area, area, provider);
        if (!joins[entry.area.GetKey()])
            continue;
        group.push_back(node);
        // A node in several areas has several entries. All of them go null, but none is erased, so
        // the loops over the list, here and in MergeOnLayer, stay valid.
        for (NodeInArea& other : list)
            if (other.node == node)
                other.node = nullptr;
    }
    return group;
}

// Layer by layer, in the order in which the layers first appear.
std::vector<std::vector<cTMNode*>> NodesOfENet(const cTMContext& context, const ODB_DRCENet& eNet)
{
    std::vector<std::vector<cTMNode*>> layers;
    for (const auto& node : context.graph->GetNodes())
    {
        if (node->edges.empty() || node->edges.front()->GetENet(*context.provider) != eNet)
            continue;
        // A new list gets its first node at once, so nodes[0] exists in each list searched.
        const auto layer = std::ranges::find(layers, node->layer, [](const auto& nodes) { return nodes[0]->layer; });
        (layer == layers.end() ? layers.emplace_back() : *layer).push_back(node.get());
    }
    return layers;
}

void MergeOnLayer(const cTMContext& context, const ODB_DRCENet& eNet, const std::vector<cTMNode*>& nodes)
{
    std::vector<NodeInArea> list = FindAreas(nodes, eNet, *context.provider);
    for (const NodeInArea& entry : list)
    {
        if (!entry.node)
            continue;
        if (const std::vector<cTMNode*> group = TakeGroup(list, entry.area, *context.provider); group.size() > 1)
            MergeNodes(context, group);
    }
}

} // namespace

void MergeAreaNodes(const cTMContext& context)
{
    for (const ODB_DRCENet& eNet : context.eNets)
        if (!context.provider->IsSupplyNet(eNet))
            for (const std::vector<cTMNode*>& nodes : NodesOfENet(context, eNet))
                MergeOnLayer(context, eNet, nodes);
}
