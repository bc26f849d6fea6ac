/*
 * Checks what ODB_DRCHighSpeed, the provider, reports about a loaded board: its stackup, index
 * step, trace segments, electrical nets and nested areas. The provider is built on the default
 * database, so a LoadedBoard must exist first. Layers appear under two numberings, one that counts
 * metal layers only and one that counts the dielectrics between them as well. Several cases also
 * change the database after loading, to show which answers follow the change and which do not.
 */
#include "host/HighSpeed.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{

DB_Box Box(MmPoint min, MmPoint max)
{
    return {min, max};
}

// Cuts a trace in two at a point and returns the second part. That part has to take over the old
// finish before the first is shortened to the point. It is then included right after the first in
// both the segment and the path.
ODB_DRCTrace Split(const ODB_DRCTrace& trace, SYS_Point at)
{
    const ODB_DRCTrace rest = ODB_DRCTrace::Create();
    rest.SetEnd(END_START, at);
    rest.SetEnd(END_FINISH, trace.GetEnd(END_FINISH));
    trace.SetEnd(END_FINISH, at);
    trace.GetSegment().Include(trace, rest);
    trace.GetPath().Include(trace, rest);
    return rest;
}

// Ground has an area, so it is reported with type 1 like a signal layer, and the empty Power layer
// with type 0. The traces on Top therefore look past Ground and get layer 2 as their reference
// below.
TEST(Layers, OnlyAPlaneWithoutAreasIsASheet)
{
    const LoadedBoard loaded(BoardBuilder::FourLayers()
                                 .Area("GND", "Ground", Rectangle({0, 0}, {9, 9}))
                                 .Path("A", "Top", {{1, 1}, {5, 1}})
                                 .Via("A", {5, 1}, "Ground", "Bottom"));
    const ODB_DRCHighSpeed provider(SDB::GetDefaultDB());
    std::vector<std::pair<int, int>> stackup;
    for (const layer_stackup_pars& layer : provider.GetStackupLayerPars())
        stackup.emplace_back(layer.layer, layer.type);

    // Dielectrics have layer -1 and type 2. They count in the stackup index, so metal layer 2 has
    // index 4 and Bottom has index 6.
    EXPECT_EQ(stackup, (std::vector<std::pair<int, int>>{{0, 1}, {-1, 2}, {1, 1}, {-1, 2}, {2, 0}, {-1, 2}, {3, 1}}));
    EXPECT_THAT(provider.GetTraceRefPlaneLayers(0), ElementsAre(-1, 2));
    EXPECT_THAT(provider.GetTraceRefPlaneLayers(3), ElementsAre(2, -1));
    const ODB_DRCPadStack via = provider.GetENetPads(provider.GetElecNet(PathOfNet("A")))[0];
    EXPECT_THAT(provider.GetPadStackLayersAndCoord(via), FieldsAre(1, 3, SYS_Point(MmPoint{5, 1})));
    EXPECT_EQ(LayerNamed("Ground").GetLayerType(), 2);
    EXPECT_EQ(LayerNamed("Bottom").GetStackupIndex(), 6);

    const ODB_DRCTrace trace = PathOfNet("A").GetLastTrace();
    EXPECT_EQ(trace.GetReferenceLayerStackupIndex(SIDE_TOP), -1);
    EXPECT_EQ(trace.GetReferenceLayerStackupIndex(SIDE_BOTTOM), 4);
    // A reference marked as the top one leaves the bottom answer at 4. One marked as the bottom
    // one takes the place of the sheet and gives 2, the stackup index of Ground.
    for (const bool isBottom : {false, true})
    {
        const ODB_DRCTraceRefItem item = ODB_DRCTraceRefItem::Create();
        item.SetArea(AreaOfNet("GND"));
        item.SetBottomReference(isBottom);
        trace.AddReference(item);
        EXPECT_EQ(trace.GetReferenceLayerStackupIndex(SIDE_BOTTOM), isBottom ? 2 : 4);
    }
}

// The modeler's index must cost the same however far the board reaches, and no more than a grid of a 64th of it.
TEST(Provider, TheIndexCellIsAFewSegmentsLongHoweverFarTheBoardReaches)
{
    MmPoints chain;
    for (int piece = 0; piece <= 100; ++piece)
        chain.push_back({5 + 0.1 * piece, 20});
    const BoardBuilder board = BoardBuilder::TwoLayers().Area("GND", "Bottom", Rectangle({0, 0}, {64, 40}));
    const auto stepOf = [](const Board& board) {
        const LoadedBoard loaded(board);
        return ODB_DRCHighSpeed(SDB::GetDefaultDB()).GetKTreeParam().value().step;
    };

    const int step = stepOf(BoardBuilder(board).Path("A", "Top", chain));
    // Four pieces of 0.1 each. The vias below stretch the board to 1400, a 64th of which would be
    // about 22, yet the step stays.
    EXPECT_EQ(step, Mm(0.4));
    EXPECT_EQ(stepOf(BoardBuilder(board).Path("A", "Top", chain).Via("GND", {700, 700}).Via("GND", {-700, -700})),
              step);
    // One long segment asks for a larger step, so the limit applies: 64 / 64 = 1 mm, plus one
    // unit.
    EXPECT_EQ(stepOf(BoardBuilder(board).Path("A", "Top", {{5, 20}, {55, 20}})), Mm(1) + 1);
}

// The path has two straight pieces, and each is split once. Both walks must then meet four traces,
// in opposite orders.
TEST(Provider, SegmentsStayAsLoadedWhenTracesAreSplit)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers().Path("A", "Top", {{9, 0}, {1, 0}, {1, 5}}));
    const ODB_DRCPath path = PathOfNet("A");
    const std::vector<ODB_DRCTrace> loadedTraces = TracesOf(path).ToVector();
    const ODB_DRCTrace middle = Split(loadedTraces[0], MmPoint{4, 0});
    const ODB_DRCTrace last = Split(loadedTraces[1], MmPoint{1, 2});

    std::vector<ODB_DRCTrace> backwards;
    // An empty handle makes the walk begin at the last trace.
    for (ODB_DRCTrace trace; path.GetPrevTrace(trace);)
        backwards.push_back(trace);
    EXPECT_THAT(TracesOf(path).ToVector(), ElementsAre(loadedTraces[0], middle, loadedTraces[1], last));
    EXPECT_THAT(backwards, ElementsAre(last, loadedTraces[1], middle, loadedTraces[0]));
    EXPECT_EQ(middle.GetSegment(), loadedTraces[0].GetSegment());
    EXPECT_EQ(loadedTraces[0].GetEnd(END_START), SYS_Point(MmPoint{9, 0}));

    const auto segments = ODB_DRCHighSpeed(SDB::GetDefaultDB()).GetTraceSegments(path);
    ASSERT_EQ(segments.size(), 2);
    // The segment runs the full length from 1 to 9, without a break at the split, and lists its
    // lower end first although the trace was drawn from 9 to 1.
    EXPECT_THAT(segments[0], FieldsAre(SYS_Point(MmPoint{1, 0}), SYS_Point(MmPoint{9, 0})));
}

// P and P2 together form one side of the pair and N the other. N's associated net is that of the
// whole pair, so even when asked through N the handle returned is the positive side, and N is its
// twin.
TEST(Provider, EachBranchOfAPairIsAnENet)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                 .PairOfBranches({"P", "P2"}, {"N"})
                                 .Path("N", "Top", {{0, 1}, {5, 1}, {9, 1}})
                                 .Path("P", "Top", {{0, 0}, {4, 0}})
                                 .Path("P2", "Top", {{5, 0}, {9, 0}})
                                 .Path("Below", "Bottom", {{0, 0}, {9, 0}})
                                 .FromTo("N", {9, 1}, {12, 5}, "Bottom"));
    const ODB_DRCHighSpeed provider(SDB::GetDefaultDB());
    const ODB_DRCENet positive = provider.GetCreateEnetHandle(NetNamed("N").GetAssNet());
    const ODB_DRCENet negative = provider.GetDiffTwinENet(positive);

    EXPECT_EQ(provider.GetElecNetName(negative), "N");
    EXPECT_EQ(provider.GetDiffTwinENet(negative), positive);
    EXPECT_EQ(provider.GetElecNet(PathOfNet("P2")), positive);
    EXPECT_EQ(provider.GetENetTraces(positive).size(), 2);
    EXPECT_FALSE(provider.IsDiffPairENet(provider.GetElecNet(PathOfNet("Below"))));
    // P ends at x = 4, just short of the box, and Below is on the other layer. N is listed once
    // although two of its segments cross the box.
    EXPECT_THAT(provider.GetCouplingTraces(Box({4.05, 0}, {8, 2}), 0), ElementsAre(PathOfNet("N"), PathOfNet("P2")));
    ASSERT_EQ(provider.GetENetFromTos(negative).size(), 1);
    // The ends are 3 and 4 mm apart in x and y, so the distance is 5 mm, reported in metres.
    EXPECT_THAT(provider.GetFromToPars(provider.GetENetFromTos(negative)[0]), FieldsAre(DoubleEq(0.005), 1, 1, _, _));
}

TEST(Provider, AreasNestDownToIslandsInHoles)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                 .Area("Speck", "Bottom", Rectangle({9, 9}, {11, 11}))
                                 .Area("GND", "Bottom", Rectangle({0, 0}, {20, 20}), {Rectangle({2, 18}, {18, 2})})
                                 .Area("Island", "Bottom", Rectangle({2, 2}, {16, 16}), {Rectangle({8, 8}, {12, 12})})
                                 .Area("Above", "Top", {{3, 3}, {17, 3}, {3, 16}}));
    const ODB_DRCHighSpeed provider(SDB::GetDefaultDB());
    // The box is a single point. It lies in the bounding box of Above but not in its triangle,
    // whose slanted side is at y = 9.5 for x = 10. A hole is an area of its own here, so GND,
    // Island and their holes plus Speck make five.
    const std::vector<ODB_DRCMetalArea> areas = provider.GetCouplingMetalAreas(Box({10, 10}, {10, 10}), 0, 1);

    const auto nameOf = [&](const ODB_DRCMetalArea& area) {
        return area.GetArea().GetNet().GetNamePtr() +
               std::string(provider.GetAreaType(area) == METAL_HOLE ? " hole" : "");
    };
    std::vector<std::string> nesting;
    for (const ODB_DRCMetalArea& a : provider.GetCouplingMetalAreas(Box({0, 0}, {20, 20}), 0, 1))
        for (const ODB_DRCMetalArea& b : areas)
        {
            // Swapping the two areas must swap the sign of the answer. PRIORITY_CHILD is given for
            // the direct parent alone: Speck is a child of Island's hole, not of GND.
            EXPECT_EQ(provider.GetAreaPriority(a, b), -provider.GetAreaPriority(b, a));
            if (provider.GetAreaPriority(a, b) == PRIORITY_CHILD)
                nesting.push_back(nameOf(a) + " in " + nameOf(b));
        }
    EXPECT_THAT(nesting,
                ElementsAre("Speck in Island hole", "GND hole in GND", "Island in GND hole", "Island hole in Island"));
    ASSERT_THAT(areas, SizeIs(5));

    const std::span<const SYS_Point> hole = provider.GetMetalAreaVertices(areas[2]);
    // This is the hole in GND, which was given with its y corners swapped. A positive product
    // means that its vertices come back counterclockwise.
    EXPECT_GT((hole[1] - hole[0]).VectorProduct(hole[2] - hole[1]), 0);
}

} // namespace
