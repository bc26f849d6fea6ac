#pragma once

#include "tracemodeler/graph/Edges.h"

#include <list>
#include <memory>
#include <vector>

struct cTMENetRecord
{
    enum eKind
    {
        // The modelled e-net or its twin.
        ENET_OWN = 1,
        ENET_PIN_COUPLED = 2,
        ENET_NEIGHBOUR = 3
    };

    ODB_DRCENet eNet;
    eKind kind = ENET_OWN;
};

// The electrical model of one e-net and the neighbours that couple to it. Every list has its newest member first.
// The graph must go before the spatial index in which its nodes and pieces are filed.
class NGraph
{
public:
    struct FoundNode
    {
        cTMNode& node;
        bool created;
    };

    const std::list<std::unique_ptr<cTMEdge>>& GetEdges() const { return edges; }
    const std::list<std::unique_ptr<cTMNode>>& GetNodes() const { return nodes; }
    const std::vector<cTMENetRecord>& GetENets() const { return eNets; }
    // The id of the node that was made last.
    int GetNodeCounter() const { return nodeCounter; }

    void AddENet(const ODB_DRCENet& eNet, cTMENetRecord::eKind kind);
    void DeleteENetRecord(const ODB_DRCENet& eNet);

    template <class Edge>
    Edge& AddEdge(std::unique_ptr<Edge> edge)
    {
        Edge& added = *edge;
        added.cell = edges.insert(edges.begin(), std::move(edge));
        return added;
    }

    // Detaches an edge of this graph from its nodes, and deletes it.
    void RemoveEdge(cTMEdge& edge);
    // Deletes an edge that has no node left.
    void DropEdge(cTMEdge& edge);

    // The nearest node on the layer within maxRadius in x and y, else a new one; always so for a negative radius.
    FoundNode FindOrAddNode(SYS_Point position, int layer, cTMSpatialIndex& index, int maxRadius);
    // No edge may hold the node any more.
    void DeleteNode(cTMNode& node);

private:
    std::list<std::unique_ptr<cTMEdge>> edges;
    std::list<std::unique_ptr<cTMNode>> nodes;
    std::vector<cTMENetRecord> eNets;
    int nodeCounter = 0;
};
