/*
 * Owns the nodes and edges of a graph and the records of its nets. Nodes and edges sit in lists
 * and remember their own cell there, so each can be erased without a search. Erasing one destroys
 * it, so the links to it have to be undone first.
 */
#include "tracemodeler/graph/NetGraph.h"

#include <algorithm>

void NGraph::AddENet(const ODB_DRCENet& eNet, cTMENetRecord::eKind kind)
{
    eNets.insert(eNets.begin(), {eNet, kind});
}

void NGraph::DeleteENetRecord(const ODB_DRCENet& eNet)
{
    if (const auto record = std::ranges::find(eNets, eNet, &cTMENetRecord::eNet); record != eNets.end())
        eNets.erase(record);
}

void NGraph::RemoveEdge(cTMEdge& edge)
{
    // Parts the nodes from the edge but keeps them, even those left without edges.
    for (cTMNode* node : edge.nodes)
        node->DetachEdge(edge);
    DropEdge(edge);
}

// Tells no node: the caller must have detached them all.
void NGraph::DropEdge(cTMEdge& edge)
{
    edges.erase(edge.cell);
}

NGraph::FoundNode NGraph::FindOrAddNode(SYS_Point position, int layer, cTMSpatialIndex& index, int maxRadius)
{
    // Widening the search step by step prefers a nearer node. Nodes on other layers are passed
    // over, and a negative `maxRadius` always adds a new one.
    for (int radius = 0; radius <= maxRadius; ++radius)
    {
        cTMNodeQuery query(position, radius);
        index.Query(query);
        if (const auto found = std::ranges::find(query.nodes, layer, &cTMNode::layer); found != query.nodes.end())
            return {**found, false};
    }
    cTMNode& node = *nodes.emplace_front(std::make_unique<cTMNode>(position, layer, ++nodeCounter));
    // The new node is at the front, so `begin` is its cell, which DeleteNode needs later.
    node.cell = nodes.begin();
    index.Insert(node.indexItem);
    return {node, true};
}

void NGraph::DeleteNode(cTMNode& node)
{
    nodes.erase(node.cell);
}
