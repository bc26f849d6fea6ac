/*
 * Keeps edges, nodes and pad geometry in step when they are joined, parted or moved. An edge's
 * node list, the nodes' edge lists and, for pins and vias, the geometry's node list all change
 * within one call. Trace edges also pass a move on to their pieces, and get their conductors once
 * those are laid out.
 */
#include "tracemodeler/graph/Edges.h"

#include <algorithm>

namespace
{

bool AddUnlessPresent(std::vector<cTMNode*>& nodes, cTMNode& node)
{
    // Compares by place and not by address, so a second node at the same spot is refused.
    if (std::ranges::any_of(nodes, [&](const cTMNode* listed) { return listed->IsAt(node); }))
        return false;
    nodes.insert(nodes.begin(), &node);
    return true;
}

} // namespace

void cTMPadGeometry::AddNode(cTMNode& node)
{
    AddUnlessPresent(nodes, node);
}

void cTMEdge::AttachNode(cTMNode& node)
{
    if (!AddUnlessPresent(nodes, node))
        return;
    node.AttachEdge(*this);
    if (cTMPadGeometry* geometry = GetGeometry())
        geometry->AddNode(node);
}

void cTMEdge::DetachNode(cTMNode& node)
{
    // One DetachEdge for each entry erased, so that both lists keep the same count.
    for (auto count = std::erase(nodes, &node); count > 0; --count)
        node.DetachEdge(*this);
    if (cTMPadGeometry* geometry = GetGeometry())
        std::erase(geometry->nodes, &node);
}

// Does nothing when `old` is not listed. The replacement is not checked for being there already:
// moving B to A in an edge {A, B} gives {A, A}, and A then lists the edge twice.
void cTMEdge::ReplaceNode(cTMNode& old, cTMNode& replacement)
{
    const auto found = std::ranges::find(nodes, &old);
    if (found == nodes.end())
        return;
    *found = &replacement;
    old.DetachEdge(*this);
    replacement.AttachEdge(*this);
    if (cTMPadGeometry* geometry = GetGeometry())
    {
        std::erase(geometry->nodes, &old);
        geometry->AddNode(replacement);
    }
}

std::vector<cTMEdgeConductor> BuildEdgeConductors(const cTMPieces& tracePieces, const cTMPieces& areaPieces)
{
    // Shifts the offsets by half the first trace: with a width of 0.0002, an offset of 0.0005 m
    // becomes position 0.0006.
    const double half = tracePieces.front()->width / 2;
    std::vector<cTMEdgeConductor> conductors;
    conductors.reserve(tracePieces.size() + areaPieces.size());
    for (const cTMPieces* pieces : {&tracePieces, &areaPieces})
        for (const auto& piece : *pieces)
            conductors.push_back(
                {ToMeters(piece->offset) + half, piece->width, piece->layer, piece.get(), pieces == &areaPieces});
    return conductors;
}

ODB_DRCENet cTMTraceEdge::GetENet(const ODB_DRCHighSpeed& provider) const
{
    return provider.GetElecNet(tracePieces.front()->trace);
}

void cTMTraceEdge::ReplaceNode(cTMNode& old, cTMNode& replacement)
{
    cTMEdge::ReplaceNode(old, replacement);
    // The pieces are told even if the edge itself does not list `old`.
    for (const auto& piece : tracePieces)
        piece->ReplaceNode(old, replacement);
}

void cTMTraceEdge::Finish(const ODB_DRCHighSpeed& provider)
{
    // Positions and widths are copied, so later changes to the pieces do not show until this runs
    // again.
    conductors = BuildEdgeConductors(tracePieces, areaPieces);
    referenceLayers = provider.GetTraceRefPlaneLayers(tracePieces.front()->layer);
}

const cTMTraceEdge* AsTraceEdge(const cTMEdge& edge)
{
    return edge.kind == cTMEdge::KIND_TRACE ? static_cast<const cTMTraceEdge*>(&edge) : nullptr;
}
