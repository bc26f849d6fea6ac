#pragma once

#include "tracemodeler/index/SpatialIndex.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

class cTMEdge;

// A point on a layer at which conductors meet.
class cTMNode final : public cTMIndexOwner
{
public:
    cTMNode(SYS_Point position, int layer, int id);

    static void* operator new(std::size_t size);
    static void operator delete(void* element);

    void AttachEdge(cTMEdge& edge);
    void DetachEdge(const cTMEdge& edge);

    bool IsAt(const cTMNode& other) const { return position == other.position && layer == other.layer; }

    const SYS_Point position;
    const int layer;
    // Newest first.
    std::vector<cTMEdge*> edges;
    // Counts from 1 within a graph, and is never reused.
    const int id;

private:
    friend class NGraph;

    cTMNodeItem indexItem;
    std::list<std::unique_ptr<cTMNode>>::iterator cell;
};

// Collects the nodes within a square around a point.
class cTMNodeQuery final : public cTMIndexQuery
{
public:
    cTMNodeQuery(SYS_Point centre, int margin);

    bool Visit(const cTMIndexItem& item) override;

    // The one met last comes first.
    std::vector<cTMNode*> nodes;
};
