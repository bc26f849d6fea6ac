/*
 * Tries out the steps that arrange the conductors of one edge: spacing traces, merging and cutting
 * strips, finding planes and splitting an edge that holds too much. The fixture runs every piece
 * along the x axis for 10 mm, so a layer and two y values in millimetres describe it. A test adds
 * traces and strips, runs one step and reads the result from the pieces or through Strips and
 * EdgeSizes. The order of adding matters, since the expected lists follow it.
 */
#include "tracemodeler/builder/ConductorLayout.h"

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "tracemodeler/builder/EdgeSplitting.h"
#include "tracemodeler/context/Context.h"
#include "tracemodeler/graph/NetGraph.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{

// An edge along the x axis, whose pieces are given by their layer and the y of their two sides.
class ConductorLayout : public testing::Test
{
protected:
    ConductorLayout()
    {
        context.graph = &graph;
        context.provider = &provider;
        // Seven layers, of which 1, 3 and 5 are planes; the tests below choose their layers by
        // this.
        context.planeLayers = {false, true, false, true, false, true, false};
        context.lastLayer = 6;
        context.verticalLayers = context.maxCoupled = 25;
        context.areaDistance = Mm(10);
    }

    void AddTrace(int layer, double from, double to)
    {
        // The path lends the trace its net. Where the trace lies comes from the arguments alone.
        cSegmet& piece = Place(edge.tracePieces, {PathOfNet("A"), {}, {}, {}}, layer, from, to);
        // Splitting an edge has to share out its nodes as well, so both ends of the trace get one
        // and the edge is attached to them.
        piece.SetNodes(graph.FindOrAddNode(piece.first, layer, index, 0).node,
                       graph.FindOrAddNode(piece.second, layer, index, 0).node);
        edge.AttachNode(*piece.nodeA);
        edge.AttachNode(*piece.nodeB);
    }

    // Area 0 is the GND area of the board below and area 1 the VCC area, which decides the name
    // that Strips prints.
    void AddStrip(int layer, double from, double to, int area = 0)
    {
        Place(edge.areaPieces, {provider.GetCouplingMetalAreas(kBoard, 1, 1).at(area), {}, {}}, layer, from, to);
    }

    std::vector<std::string> Strips() const
    {
        std::vector<std::string> strips;
        for (const auto& strip : edge.areaPieces)
        {
            // The offset is in board units but the width in metres, hence 500 for half a width in
            // millimetres. An offset of 1.5 mm and a width of 0.007 m print as -2.000 5.000. A
            // negative width is no size but marks a total plane.
            const double centre = ToMeters(strip->offset) * 1000;
            strips.push_back(strip->width < 0
                                 ? Format("%d: total plane %g", strip->layer, strip->width)
                                 : Format("%d: %s %.3f %.3f", strip->layer, strip->area.GetArea().GetNet().GetNamePtr(),
                                          centre - strip->width * 500, centre + strip->width * 500));
        }
        return strips;
    }

    // The numbers of trace pieces and of strips of each edge.
    std::vector<std::pair<int, int>> EdgeSizes() const
    {
        std::vector<std::pair<int, int>> sizes;
        for (const auto& each : graph.GetEdges())
            sizes.emplace_back(AsTraceEdge(*each)->tracePieces.size(), AsTraceEdge(*each)->areaPieces.size());
        return sizes;
    }

    static constexpr DB_Box kBoard = {{0, 0}, {Mm(50), Mm(50)}};

    // Declared ahead of the provider, which is built on the default database.
    LoadedBoard loaded{BoardBuilder::TwoLayers()
                           .Path("A", "Top", {{0, 0}, {10, 0}})
                           .Area("GND", "Bottom", Rectangle({0, 0}, {9, 9}))
                           .Area("VCC", "Bottom", Rectangle({10, 0}, {19, 9}))};
    ODB_DRCHighSpeed provider{SDB::GetDefaultDB()};
    cTMSpatialIndex index{kBoard.min, kBoard.max, Mm(1)};
    NGraph graph;
    cTMTraceEdge& edge = graph.AddEdge(std::make_unique<cTMTraceEdge>());
    cTMContext context;

private:
    // From 1 to 3 gives an offset of 2 mm, a width of 0.002 m and ends at (0, 2) and (10, 2) mm,
    // which agree with the length of 0.01 m.
    cSegmet& Place(cTMPieces& pieces, const cSegmet& blank, int layer, double from, double to)
    {
        cSegmet& piece = *pieces.emplace_back(std::make_unique<cSegmet>(blank));
        piece.offset = Mm((from + to) / 2);
        piece.SetEnds({0, piece.offset}, {Mm(10), piece.offset});
        piece.layer = layer;
        piece.width = (to - from) / 1000;
        piece.length = 0.01;
        return piece;
    }
};

TEST_F(ConductorLayout, PushesTracesOfOneLayerAMilApart)
{
    AddTrace(0, -0.1, 0.1);
    AddTrace(0, 0.11, 0.31);
    AddTrace(0, -0.3254, -0.1254);
    AddTrace(2, 0, 0.2);
    SetRecordOffsets(edge);
    // The gap to the first trace was 0.01 mm, less than a mil of 0.0254 mm. The centre moves from
    // 0.21 to 0.1 + 0.0254 + 0.1 = 0.2254 mm and three units beyond. The third trace is exactly a
    // mil away and stays, and so does the one on another layer, although it overlaps in y.
    EXPECT_EQ(edge.tracePieces[1]->offset, Mm(0.2254) + 3);
    EXPECT_EQ(edge.tracePieces[2]->offset, Mm(-0.2254));
    EXPECT_EQ(edge.tracePieces[3]->offset, Mm(0.1));
}

TEST_F(ConductorLayout, LeavesTracesThatAreTooWideToLieSideBySide)
{
    // Each trace is 500 mm wide. Side by side, the last centre would lie some 1500 mm out; instead
    // it stays at 3 mm.
    for (const double centre : {0, 1, 2, 3})
        AddTrace(0, centre - 250, centre + 250);
    SetRecordOffsets(edge);
    EXPECT_EQ(edge.tracePieces[3]->offset, Mm(3));
}

TEST_F(ConductorLayout, MergesStripsUnderTheNameOfTheAreaBelowTheTrace)
{
    AddTrace(0, -0.1, 0.1);
    AddStrip(1, 1.01, 5, 0);
    AddStrip(1, -2, 1, 1);
    AddStrip(1, 5.02, 6, 0);
    AddStrip(3, 0, 2, 0);
    MergeOverlappingStrips(edge);
    // The first two strips are 0.01 mm apart and become one. It is called VCC, because that part
    // lies under the trace at 0, though GND was added first. A gap of 0.02 mm keeps the third
    // strip separate, and strips of other layers are not merged with these.
    EXPECT_THAT(Strips(), ElementsAre("1: VCC -2.000 5.000", "1: GND 5.020 6.000", "3: GND 0.000 2.000"));
}

TEST_F(ConductorLayout, CutsTracesWithTheirClearanceOutOfStrips)
{
    AddTrace(0, -0.1, 0.1);
    AddStrip(0, -1, 2);
    AddStrip(0, -0.32, 0.32);
    AddStrip(0, -0.31, 4, 1);
    AddStrip(1, -1, 2);
    CutStripsBySegments(edge, provider);
    // The trace and its clearance take away -0.3 to 0.3. The first strip falls into two parts, the
    // second of which goes to the end of the list. The strip from -0.32 to 0.32 would leave two
    // slivers of 0.02 mm and vanishes, as does the sliver from -0.31 to -0.3.
    EXPECT_THAT(Strips(),
                ElementsAre("0: GND -1.000 -0.300", "0: VCC 0.300 4.000", "1: GND -1.000 2.000", "0: GND 0.300 2.000"));
    // The ends of a cut strip move to its new centre, here (0.3 + 2) / 2 = 1.15.
    EXPECT_EQ(edge.areaPieces.back()->second, SYS_Point(MmPoint{10, 1.15}));
}

TEST_F(ConductorLayout, LooksForPlanesUntilOneFillsTheWholeWidth)
{
    AddTrace(2, -0.1, 0.1);
    AddStrip(0, -1, 1);
    AddStrip(1, -9, 10);
    AddStrip(4, -1, 1);
    AddStrip(5, -10, 10);
    AddStrip(6, -1, 1);
    AddPlaneReferences(edge, context, {{0, 0}, {Mm(10), 0}});
    // The strip on layer 1 falls short of the full width at -9, and the one on layer 0 beyond it
    // is kept. Layer 3 is a plane without a strip and gets a total plane, while the strips on 5
    // and 6 are gone.
    EXPECT_THAT(Strips(), ElementsAre("0: GND -1.000 1.000", "1: GND -9.000 10.000", "4: GND -1.000 1.000",
                                      "3: total plane -1.01"));
}

TEST_F(ConductorLayout, SplitsAnEdgeAtABarePlaneBetweenItsTraces)
{
    AddTrace(0, -0.1, 0.1);
    AddTrace(2, 1, 1.2);
    AddTrace(4, 2, 2.2);
    AddStrip(1, -5, 5);
    // Layer 1 has a strip, so the traces on 0 and 2 stay together with it. Layer 3 is a plane with
    // none, which cuts off the trace on layer 4.
    EXPECT_EQ(SplitEdgeAtPlanes(context, edge).size(), 2U);
    EXPECT_THAT(EdgeSizes(), UnorderedElementsAre(std::pair(2, 1), std::pair(1, 0)));
    for (const auto& node : graph.GetNodes())
        EXPECT_EQ(node->edges.size(), 1U);
}

TEST_F(ConductorLayout, SplitsTooManyConductorsIntoEvenGroups)
{
    for (int i = 0; i < 19; ++i)
        AddTrace(0, i - 0.1, i + 0.1);
    LimitConductors(context, edge);
    // Even groups of 19 are 10 and 9, not one full group and a small rest.
    EXPECT_THAT(EdgeSizes(), UnorderedElementsAre(std::pair(10, 0), std::pair(9, 0)));
}

TEST_F(ConductorLayout, KeepsThePlaneInTheGroupOfItsTrace)
{
    AddTrace(0, -0.1, 0.1);
    AddStrip(1, -1, 39);
    for (int i = 1; i < 19; ++i)
        AddStrip(0, i, i + 0.5);
    LimitConductors(context, edge);
    // The trace and the 18 strips beside it make 19 conductors, shared out as 10 and 9. The first
    // group is the trace with nine strips, and the plane comes on top as the tenth, although its
    // centre at 19 mm lies over the other half. The group without a trace is not kept as an edge.
    EXPECT_THAT(EdgeSizes(), ElementsAre(std::pair(1, 10)));
}

} // namespace
