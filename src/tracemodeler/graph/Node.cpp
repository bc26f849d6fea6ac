/*
 * Makes the nodes, with storage from one pool that they all share, and gathers the nodes that a
 * walk of the spatial index meets within a square.
 */
#include "tracemodeler/graph/Node.h"

#include "tracemodeler/graph/Pool.h"

#include <algorithm>

namespace
{

cTMPool pool(sizeof(cTMNode), cTMPool::kNominalCount, "cTMNode");

} // namespace

cTMNode::cTMNode(SYS_Point position, int layer, int id)
    : cTMIndexOwner{OWNER_NODE}, position(position), layer(layer), id(id), indexItem(this, position, layer)
{}

void* cTMNode::operator new(std::size_t)
{
    return pool.Alloc();
}

void cTMNode::operator delete(void* element)
{
    pool.Free(element);
}

void cTMNode::AttachEdge(cTMEdge& edge)
{
    edges.insert(edges.begin(), &edge);
}

// An edge that is not attached is passed over; the others keep their order.
void cTMNode::DetachEdge(const cTMEdge& edge)
{
    if (const auto found = std::ranges::find(edges, &edge); found != edges.end())
        edges.erase(found);
}

cTMNodeQuery::cTMNodeQuery(SYS_Point centre, int margin)
    : cTMIndexQuery(centre - SYS_Point{margin, margin}, centre + SYS_Point{margin, margin})
{
    wantsOnlyPoints = true;
}

bool cTMNodeQuery::Visit(const cTMIndexItem& item)
{
    if (item.GetOwner()->kind != cTMIndexOwner::OWNER_NODE)
        return true;
    auto* node = static_cast<cTMNode*>(item.GetOwner());
    // One walk meets a node once, so this matters when the same query object is run again.
    if (std::ranges::find(nodes, node) == nodes.end())
        nodes.insert(nodes.begin(), node);
    return true;
}
