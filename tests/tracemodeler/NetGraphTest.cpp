/*
 * Checks the parts a net graph is built from: the pool that hands out fixed-size elements, the
 * lookup and numbering of nodes through a spatial index, the links between edges and nodes, and
 * the normal form of a trace piece.
 */
#include "tracemodeler/graph/NetGraph.h"
#include "tracemodeler/graph/Pool.h"

#include <gtest/gtest.h>

namespace
{

TEST(Pool, FillsABlockAndReusesWhatIsFreed)
{
    // Elements of 30 bytes are expected 32 bytes apart. The first block holds 502 of them, so the
    // next one must come from elsewhere.
    cTMPool pool(30, 400, "test");
    const auto address = [](void* element) { return reinterpret_cast<std::uintptr_t>(element); };
    void* first = pool.Alloc();
    for (std::uintptr_t i = 1; i < 502; ++i)
        ASSERT_EQ(address(pool.Alloc()), address(first) + 32 * i);
    EXPECT_NE(address(pool.Alloc()), address(first) + 32 * std::uintptr_t{502});

    pool.Free(first);
    EXPECT_EQ(pool.Alloc(), first);
}

TEST(NetGraph, FindsTheNearestNodeOfTheLayer)
{
    cTMSpatialIndex index({0, 0}, {100, 100}, 10);
    NGraph graph;
    // Radius 0 accepts only a node at the very point, and -1 accepts none, which forces a new one.
    // With radius 1, (20,20) finds node 1 although node 2 at (19,19) is within reach as well.
    const auto idAt = [&](SYS_Point at, int layer, int radius) {
        return graph.FindOrAddNode(at, layer, index, radius).node.id;
    };
    EXPECT_EQ(idAt({20, 20}, 0, 0), 1);
    EXPECT_EQ(idAt({19, 19}, 0, 1), 1);
    EXPECT_EQ(idAt({19, 19}, 0, 0), 2);
    EXPECT_EQ(idAt({20, 20}, 0, 1), 1);
    EXPECT_EQ(idAt({20, 20}, 1, 1), 3);
    EXPECT_EQ(idAt({20, 20}, 1, -1), 4);

    graph.DeleteNode(graph.FindOrAddNode({19, 19}, 0, index, 0).node);
    // The deleted node 2 is no longer found, and its number is not given out again.
    EXPECT_EQ(idAt({19, 19}, 0, 0), 5);
}

TEST(NetGraph, RemovesAnEdgeFromANodeThatTwoOfItsPiecesShare)
{
    cTMSpatialIndex index({0, 0}, {100, 100}, 10);
    NGraph graph;
    cTMNode& node = graph.FindOrAddNode({20, 20}, 0, index, 0).node;
    cTMEdge& edge = graph.AddEdge(std::make_unique<cTMTraceEdge>());
    edge.AttachNode(node);
    edge.AttachNode(node);
    EXPECT_EQ(edge.nodes.size(), 1U);

    // The graph owns the edge, so from here on only the graph and the node are looked at.
    graph.RemoveEdge(edge);
    EXPECT_TRUE(graph.GetEdges().empty());
    EXPECT_TRUE(node.edges.empty());
}

TEST(Piece, OrdersItsEndsAndKnowsItsDirection)
{
    const std::tuple<SYS_Point, SYS_Point, cSegmet::eDirection, double> cases[] = {
        {{0, 10}, {10, 0}, cSegmet::DIRECTION_DIAGONAL, -1},
        {{0, 0}, {5, 0}, cSegmet::DIRECTION_HORIZONTAL, 0},
        {{3, 1}, {3, 9}, cSegmet::DIRECTION_VERTICAL, 0},
        {{0, 0}, {4, 1}, cSegmet::DIRECTION_OTHER, 0.25}};
    for (const auto& [first, second, direction, slope] : cases)
    {
        // The ends go in swapped. The piece must put the smaller x first, or the smaller y when x
        // is equal; a vertical piece has slope 0.
        const cSegmet piece(ODB_DRCMetalArea(), second, first);
        EXPECT_EQ(std::tie(piece.first, piece.second, piece.direction, piece.slope),
                  std::tie(first, second, direction, slope));
    }
}

} // namespace
