/*
 * Builds small boards, models one net of each and compares the resulting graph with a list of
 * strings. Modelled loads the board, runs the modeler and turns each edge into text, so that an
 * expectation reads like "via 9,1/0 9,1/3". The tests cover how pads, traces and from-tos are
 * joined, which nodes are merged, which stubs and neighbouring nets are dropped, and how runs add
 * up without a reset.
 */
#include "tracemodeler/TraceModeler.h"

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

#include <algorithm>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{

double InMm(double units)
{
    return units / Mm(1);
}

class Modelled
{
public:
    explicit Modelled(const Board& board) : loaded(board), provider(SDB::GetDefaultDB()) {}

    // The graph is the modeler's own result, so read it before the next run.
    const NGraph& Run(const std::string& net, bool reset = true)
    {
        modeler.Model(provider.GetCreateEnetHandle(NetNamed(net).GetAssNet()), reset);
        return *modeler.GetResult();
    }

    // Each edge as its kind or the nets of its pieces, and its nodes as x,y/layer.
    std::vector<std::string> Edges(const std::string& net)
    {
        std::vector<std::string> edges;
        for (const auto& edge : Run(net).GetEdges())
        {
            std::vector<std::string> places;
            // Each place starts with a blank, which separates it from the title and from the place
            // before.
            for (const cTMNode* node : edge->nodes)
                places.push_back(Format(" %g,%g/%d", InMm(node->position.x), InMm(node->position.y), node->layer));
            edges.push_back(Title(*edge) + Joined(places));
        }
        return edges;
    }

    std::vector<std::string> ENets(const std::string& net)
    {
        std::vector<std::string> names;
        for (const cTMENetRecord& record : Run(net).GetENets())
            names.push_back(provider.GetElecNetName(record.eNet));
        return names;
    }

    // The order matters: the provider is made from the default database after the board is loaded,
    // and the modeler points to the provider.
    LoadedBoard loaded;
    ODB_DRCHighSpeed provider;
    cTraceModeler modeler{&provider};

private:
    static std::string Joined(std::vector<std::string> words)
    {
        // Sorting makes the text independent of the order in the graph, but it compares
        // characters: " 9,1.3/0" comes before " 9,1/0" because a dot sorts before a slash.
        std::ranges::sort(words);
        std::string text;
        for (const std::string& word : words)
            text += word;
        return text;
    }

    static std::string Title(const cTMEdge& edge)
    {
        const cTMTraceEdge* traceEdge = AsTraceEdge(edge);
        if (!traceEdge)
            return std::array{"", "pin", "via", "from-to"}[edge.kind];
        // One entry per piece and no separator, so a piece of A coupled with one of V reads "AV".
        std::vector<std::string> nets;
        for (const auto& piece : traceEdge->tracePieces)
            nets.emplace_back(piece->trace.GetNet().GetNamePtr());
        return Joined(nets);
    }
};

TEST(TraceModeler, JoinsPadsAndTracesOnEveryConnectedLayer)
{
    Modelled board(BoardBuilder::FourLayers()
                       .Pin("U1.1", "A", {1, 1})
                       .Path("A", "Top", {{1, 1}, {9, 1}})
                       .Via("A", {9, 1})
                       .Path("A", "Bottom", {{9, 1}, {9, 8}})
                       .Pin("J1.1", "A", {9, 8}, {.through = true})
                       .Pin("J1.2", "A", {20, 20}, {.through = true})
                       .Via("A", {30, 30}));
    // Layer 3 is Bottom. The through pin J1.1 gets a node only there, where the trace ends. Of the
    // two pads that touch nothing, J1.2 gives no edge, while the via stays as an edge without
    // nodes.
    EXPECT_THAT(board.Edges("A"), UnorderedElementsAre("pin 1,1/0", "A 1,1/0 9,1/0", "via 9,1/0 9,1/3", "A 9,1/3 9,8/3",
                                                       "pin 9,8/3", "via"));
}

TEST(TraceModeler, KeepsAnUnconnectedPinThatSitsOnAVia)
{
    Modelled board(BoardBuilder::FourLayers().Pin("J1.1", "A", {5, 5}, {.through = true}).Via("A", {5, 5}));
    EXPECT_THAT(board.Edges("A"), testing::Contains("pin 5,5/0"));
}

TEST(TraceModeler, JoinsFromTosToPadsAndToEachOtherAcrossLayers)
{
    Modelled board(BoardBuilder::FourLayers()
                       .Pin("U1.1", "A", {1, 1})
                       .FromTo("A", {1, 1}, {5, 5}, "Bottom")
                       .FromTo("A", {5, 5}, {9, 5}, "Top"));
    // The pin gets a second node on layer 3, where the first from-to starts. The second from-to
    // takes over the node at 5,5 on layer 3, although it is itself drawn on Top.
    EXPECT_THAT(board.Edges("A"),
                UnorderedElementsAre("pin 1,1/0 1,1/3", "from-to 1,1/3 5,5/3", "from-to 5,5/3 9,5/0"));
}

TEST(TraceModeler, MergesTheNodesInTouchingAreasOfTheNetOnceEach)
{
    Modelled board(BoardBuilder::TwoLayers()
                       .Area("A", "Top", Rectangle({610, 600}, {622, 610}))
                       .Area("A", "Top", Rectangle({618, 601}, {630, 609}))
                       .Path("A", "Top", {{600, 602}, {612, 602}})
                       .Path("A", "Top", {{612, 602}, {620, 608}})
                       .Path("A", "Top", {{628, 602}, {640, 602}}));
    board.modeler.ENA_ARE = board.modeler.ENA_SEL = board.modeler.MER_ADJ = false;
    // The merged node lies at the mean of the three nodes in the areas: x = (612 + 620 + 628) / 3
    // = 620 and y = (602 + 608 + 602) / 3 = 604. Counting (612,602) once for each of its two
    // traces would give x = 618. The middle trace vanishes, as both its ends fall into that node.
    EXPECT_THAT(board.Edges("A"), UnorderedElementsAre("A 600,602/0 620,604/0", "A 620,604/0 640,602/0"));
}

TEST(TraceModeler, RemovesOnlyStubsShorterThanTheyAreWide)
{
    Modelled board(BoardBuilder::TwoLayers()
                       .Route("A", "Top", {{1, 1}, {9, 1}})
                       .Path("A", "Top", {{1, 1}, {1, 1.2}}, 0.3)
                       .Path("A", "Top", {{9, 1}, {9, 1.3}}, 0.3));
    // At a width of 0.3 the stub of length 0.2 goes, and the one of length 0.3 stays.
    EXPECT_THAT(board.Edges("A"), UnorderedElementsAre("pin 1,1/0", "pin 9,1/0", "A 1,1/0 9,1/0", "A 9,1.3/0 9,1/0"));
}

// B couples over less than the minimum length, and so does nothing for the model.
TEST(TraceModeler, KeepsOnlyNeighboursThatCoupleAndTheirTwins)
{
    Modelled board(BoardBuilder::TwoLayers()
                       .Route("A", "Top", {{1, 10}, {20, 10}})
                       .Route("B", "Top", {{19.8, 9}, {30, 9}})
                       .Route("P", "Top", {{1, 11}, {10, 11}})
                       .Route("N", "Top", {{1, 30}, {10, 30}})
                       .Pair("P", "N"));
    // P runs 1 mm beside A. N is 20 mm away and is there only as the twin of P. B overlaps A just
    // from 19.8 to 20.
    EXPECT_THAT(board.ENets("A"), ElementsAre("N", "P", "A"));
    EXPECT_THAT(board.Edges("A"), testing::Not(testing::Contains(testing::HasSubstr(",9/0"))));
}

TEST(TraceModeler, FollowsASupplyNetOnlyToItsNextPad)
{
    Modelled board(BoardBuilder::FourLayers()
                       .Supply("V", 3.3)
                       .Path("A", "Top", {{1, 10}, {9, 10}})
                       .Path("V", "Top", {{1, 11}, {9, 11}, {9, 20}})
                       .Via("V", {9, 20})
                       .Path("V", "Bottom", {{9, 20}, {30, 20}}));
    // V is followed from the stretch beside A up to the via at 9,20. The via has no node on
    // Bottom, and the trace that goes on from there is left out.
    EXPECT_THAT(board.Edges("A"),
                UnorderedElementsAre("AV 1,10/0 1,11/0 9,10/0 9,11/0", "V 9,11/0 9,20/0", "via 9,20/0"));
}

TEST(TraceModeler, StartsAGraphWithoutAResetAndThenAddsToIt)
{
    Modelled board(
        BoardBuilder::TwoLayers().Path("A", "Top", {{1, 1}, {9, 1}}).Path("B", "Top", {{1, 30}, {9, 30}}).Net("C"));
    // The first run has no graph to add to and must start one; the second adds the edge of B to
    // that of A, and the reset leaves B alone.
    EXPECT_EQ(board.Run("A", false).GetEdges().size(), 1U);
    EXPECT_EQ(board.Run("B", false).GetEdges().size(), 2U);
    EXPECT_EQ(board.Run("B", true).GetEdges().size(), 1U);
}

TEST(TraceModeler, ModelsABoardWithoutCopper)
{
    Modelled board(BoardBuilder::TwoLayers().FromTo("A", {1, 1}, {5, 5}));
    EXPECT_THAT(board.Edges("A"), ElementsAre("from-to 1,1/0 5,5/0"));
}

} // namespace
