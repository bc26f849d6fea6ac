/*
 * Checks what the loaded board database regards as connected: the graph of a net's pins, vias,
 * paths and parts, the layers on which a pad meets copper, and the merged pieces of copper called
 * blots. Each test describes a small board with BoardBuilder, loads it through LoadedBoard and
 * then looks objects up by name, net or point. The lookups take no board, so they need the
 * LoadedBoard to be alive. Blots have to be made with CreateBlots before they can be found.
 */
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{

ODB_DRCNetGraph GraphOf(const std::string& net)
{
    return NetNamed(net).GetAssNet().GetGraph();
}

// Goes from the path to its net's graph, to the path's edge there, and to the port of the given
// name. An empty node comes back if no port has that name.
ODB_DRCNetGraphNode NodeAt(const ODB_DRCPath& path, std::string_view portName)
{
    for (const ODB_DRCNetGraphPort& port : PortsOf(path.GetNet().GetAssNet().GetGraph().GetEdge(path)))
        if (port.GetNamePtr() == portName)
            return port.GetNode();
    return {};
}

// The flag tells the kind of edge: in these tests 1 is a pin, 2 a part between two nets, 4 a via
// and 8 a path. The edge from which the node was reached is listed too, so the loose end of a path
// gives just {8}.
std::vector<int> EdgeFlagsAt(const ODB_DRCNetGraphNode& node)
{
    std::vector<int> flags;
    for (const ODB_DRCNetGraphPort& port : PortsOf(node))
        flags.push_back(port.GetEdge().GetFlags());
    return flags;
}

template <class PinOrVia>
std::vector<std::string> ConnectedLayers(const PinOrVia& stack)
{
    std::vector<std::string> names;
    for (const ODB_DRCLayer& layer : MetalLayers())
        if (stack.IsConnectedToLayer_i(layer))
            names.emplace_back(layer.GetNamePtr());
    return names;
}

// The net is compared as well as the place, because copper of two nets may overlap on a layer, as
// GND and VCC do in one of the boards below.
ODB_DRCBlot BlotAt(SYS_Point point, const std::string& layer, const std::string& net)
{
    return CDatabaseUtil::GetObjectByPoint(point, LayerNamed(layer),
                                           [&](const ODB_DRCBlot& blot) { return blot.GetNet() == NetNamed(net); });
}

// The pad of U1.1 is 2 by 0.4 and turned by 45 degrees, so {0.6, 0.6} lies on it, 0.85 from its
// centre, while {0.6, -0.6} is as far away but off its narrow side. Path 2 ends at {30, 0} and
// meets U2.1 only through the area, which spans x from 29 to 35.
TEST(NetGraph, APathConnectsAtItsEndsToWhatItsNetHasThere)
{
    const Board board = BoardBuilder::FourLayers()
                            .Pin("U1.1", "A", {0, 0}, {.size = {2, 0.4}, .angle = 45})
                            .Path("A", "Top", {{0.6, 0.6}, {10, 0}})
                            .Path("A", "Top", {{10, 0}, {20.2, 0}})
                            .Via("A", {20, 0})
                            .Path("A", "Bottom", {{20, 0}, {30, 0}})
                            .Area("A", "Bottom", Rectangle({29, -1}, {35, 1}))
                            .Pin("U2.1", "A", {35.1, 0}, {.layer = "Bottom"})
                            .Path("A", "Top", {{15, 0}, {0.6, -0.6}})
                            .Path("A", "Bottom", {{10, 0}, {20.28, 0.28}})
                            .Path("B", "Top", {{10, 0}, {20, 0}})
                            .ElectricalNet({"A", "B"});
    // The second placement mirrors, turns and shifts the board. No connection may depend on shapes
    // being parallel to the axes.
    for (const Placement& placement : {Placement(), Placement{true, 37, {-100, 50}}})
    {
        const LoadedBoard loaded(placement.Apply(board));
        EXPECT_THAT(EdgeFlagsAt(NodeAt(PathOfNet("A", 0), "Start")), ElementsAre(1, 8));
        EXPECT_THAT(EdgeFlagsAt(NodeAt(PathOfNet("A", 0), "Finish")), ElementsAre(8, 8));
        EXPECT_THAT(EdgeFlagsAt(NodeAt(PathOfNet("A", 1), "Finish")), ElementsAre(4, 8));
        EXPECT_THAT(EdgeFlagsAt(NodeAt(PathOfNet("A", 2), "Start")), ElementsAre(4, 8));
        EXPECT_THAT(EdgeFlagsAt(NodeAt(PathOfNet("A", 2), "Finish")), ElementsAre(1, 8));
        // Path 3 starts in the middle of path 1, which is no connection, and ends beside the pad.
        // Path 4 starts under a junction on another layer and ends 0.40 from the via's centre,
        // where path 1 ended 0.2 from it. The path of B shares places and the electrical net with
        // A, but not the net itself.
        for (const ODB_DRCPath& loose : {PathOfNet("A", 3), PathOfNet("A", 4), PathOfNet("B")})
            for (const char* port : {"Start", "Finish"})
                EXPECT_THAT(EdgeFlagsAt(NodeAt(loose, port)), ElementsAre(8));
        // The board has four layers, yet the via has just two ports, matching the top and bottom
        // paths that meet it.
        EXPECT_THAT(PortsOf(GraphOf("A").GetEdge(ViaOfNet("A"))).ToVector(), SizeIs(2));
    }
}

// Series joins P to P2 and Terminator joins N to P2, all of them nets of the pair. PullUp leads
// out to VCC, which has a graph of its own, and Shorted has both pins on P, so neither makes an
// edge with flag 2.
TEST(NetGraph, OnlyAPassivePartBetweenTwoNetsOfTheElectricalNetIsInSeries)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                 .PairOfBranches({"P", "P2"}, {"N"})
                                 .Resistor("Series", "P", {0, 0}, "P2", {1, 0})
                                 .Resistor("Terminator", "N", {0, 2}, "P2", {1, 2})
                                 .Resistor("PullUp", "P", {0, 4}, "VCC", {1, 4})
                                 .Capacitor("Shorted", "P", {0, 6}, "P", {1, 6})
                                 .Pin("U1.N", "N", {0, 8}, {.pairedWith = "P"})
                                 .Pin("U1.P", "P", {1, 8}));
    std::vector<std::string> pins;
    // A pin is collected from a part's edge if the node there holds nothing but the pin's own edge
    // and that part's, hence the exact comparison with {1, 2}.
    for (const ODB_DRCNetGraphEdge& edge : EdgesOf(GraphOf("P")))
        for (const ODB_DRCNetGraphPort& port : PortsOf(edge))
            if (edge.GetFlags() == 2 && EdgeFlagsAt(port.GetNode()) == std::vector{1, 2})
                pins.push_back(port.GetPin().GetFullName());

    EXPECT_THAT(pins, ElementsAre("Series.1", "Series.2", "Terminator.1", "Terminator.2"));
    EXPECT_EQ(GraphOf("N"), GraphOf("P2"));
    EXPECT_TRUE(GraphOf("VCC").GetEdge(PinNamed("PullUp.2")));
    EXPECT_FALSE(GraphOf("P").GetEdge(PinNamed("PullUp.2")));
    // U1.N is added first and is the one that names its partner, yet the positive pin has to come
    // first.
    EXPECT_THAT(PinNamed("U1.N").GetDiffPinPair().GetPins(), ElementsAre(PinNamed("U1.P"), PinNamed("U1.N")));
}

// The first via meets the plane and the bottom path, whose centre line is 0.35 away, but not the
// top path at 0.4. The second sits in the middle of a round hole. The third has its centre in a
// hole too, but that hole ends 0.2 to the right, so the pad still reaches copper. VCC copper never
// counts for a GND via.
TEST(Pads, AreConnectedWhereCopperOfTheirNetTouchesThem)
{
    const LoadedBoard loaded(BoardBuilder::FourLayers()
                                 .Area("GND", "Ground", Rectangle({0, 0}, {40, 20}), {Circle({20, 10}, 1)})
                                 .Hole(Rectangle({29, 9}, {30.2, 11}))
                                 .Area("VCC", "Power", Rectangle({0, 0}, {40, 20}))
                                 .Via("GND", {10, 10})
                                 .Via("GND", {20, 10})
                                 .Via("GND", {30, 10})
                                 .Path("GND", "Bottom", {{5, 10.35}, {15, 10.35}})
                                 .Path("GND", "Top", {{5, 10.4}, {15, 10.4}})
                                 .Pin("J1.1", "VCC", {5, 5}, {.through = true})
                                 .Pin("U1.1", "", {7, 5}));

    EXPECT_THAT(ConnectedLayers(ViaOfNet("GND", 0)), ElementsAre("Ground", "Bottom"));
    EXPECT_THAT(ConnectedLayers(ViaOfNet("GND", 1)), IsEmpty());
    EXPECT_THAT(ConnectedLayers(ViaOfNet("GND", 2)), ElementsAre("Ground"));
    EXPECT_THAT(ConnectedLayers(PinNamed("J1.1")), ElementsAre("Power"));
    // A pin without a net counts as connected on its own layer, although no copper lies there.
    EXPECT_THAT(ConnectedLayers(PinNamed("U1.1")), ElementsAre("Top"));
    // A through pin has a pad on each of the four layers, whether connected there or not.
    EXPECT_EQ(PinNamed("J1.1").GetPadCount(), 4);
}

// The first area has a hole from 5 to 15, in which the second lies as a separate ring. The third
// area abuts the first at x = 20 and the path bridges the gap from 30 to 32, so these make one
// piece with the fourth. The last area stays apart: the gap from 40 to 42 is covered by VCC alone.
TEST(Blots, AreTheConnectedPiecesOfANetOnALayer)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                 .Area("GND", "Bottom", Rectangle({0, 0}, {20, 20}), {Rectangle({5, 5}, {15, 15})})
                                 .Area("GND", "Bottom", Rectangle({7, 7}, {13, 13}), {Rectangle({9, 9}, {11, 11})})
                                 .Area("GND", "Bottom", Rectangle({20, 0}, {30, 20}))
                                 .Area("GND", "Bottom", Rectangle({32, 0}, {40, 20}))
                                 .Area("GND", "Bottom", Rectangle({42, 0}, {50, 20}))
                                 .Path("GND", "Bottom", {{29, 10}, {33, 10}})
                                 .Area("VCC", "Bottom", Rectangle({39, 0}, {43, 20}))
                                 .Capacitor("C1", "GND", {3, 2}, "VCC", {4, 2})
                                 .Path("GND", "Top", {{3, 2}, {2, 2}})
                                 .Via("GND", {2, 2}));
    EXPECT_FALSE(BlotAt(MmPoint{1, 1}, "Bottom", "GND"));
    NetNamed("VCC").CreateBlots();
    NetNamed("GND").CreateBlots();
    const ODB_DRCBlot plane = BlotAt(MmPoint{1, 1}, "Bottom", "GND");
    const ODB_DRCBlot island = BlotAt(MmPoint{8, 8}, "Bottom", "GND");
    // Asking again must keep the blots that exist, since the handles taken above are used from
    // here on.
    NetNamed("GND").CreateBlots();

    ASSERT_TRUE(plane && island);
    EXPECT_NE(island, plane);
    EXPECT_EQ(BlotAt(MmPoint{39.5, 5}, "Bottom", "GND"), plane);
    EXPECT_EQ(BlotAt(MmPoint{31, 10}, "Bottom", "GND"), plane);
    EXPECT_NE(BlotAt(MmPoint{45, 5}, "Bottom", "GND"), plane);
    // In turn: between plane and ring, inside the ring, just beside the bridging path, and on VCC
    // copper in the gap.
    for (const MmPoint bare : {MmPoint{6, 6}, MmPoint{10, 10}, MmPoint{31, 10.1}, MmPoint{41, 5}})
        EXPECT_FALSE(BlotAt(bare, "Bottom", "GND"));
    // The line runs over the seam at x = 20. Merged copper must have no edge left there.
    EXPECT_THAT(GetIntersections(MmPoint{1, 1}, MmPoint{29, 1}, plane.GetGeometry()), IsEmpty());

    EXPECT_EQ(ViaOfNet("GND").GetBlot(LayerNamed("Bottom")), plane);
    const std::vector<ODB_DRCPad> pads = PadsOf(PinNamed("C1.1").GetBlot(LayerNamed("Top"))).ToVector();
    ASSERT_THAT(pads, SizeIs(2));
    EXPECT_FALSE(pads[0].IsViaPad());
    EXPECT_EQ(pads[1].GetVia(), ViaOfNet("GND"));
}

// The path runs from the area's copper at x = 1 through or past the holes to x = 30 and must stay
// whole. The sets hold crossing holes, nested holes, one that reaches over the area's edge at x =
// 20, and one entirely outside it, where the path passes at x = 22.
TEST(Blots, AHoleTakesCopperFromItsOwnAreaOnly)
{
    const std::vector<MmPoints> holeSets[] = {{Rectangle({2, 8}, {18, 12}), Rectangle({8, 2}, {12, 18})},
                                              {Rectangle({8, 8}, {12, 12}), Rectangle({5, 5}, {15, 15})},
                                              {Rectangle({8, 8}, {24, 12})},
                                              {Rectangle({21, 8}, {24, 12})}};
    for (const std::vector<MmPoints>& holes : holeSets)
    {
        const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                     .Area("GND", "Bottom", Rectangle({0, 0}, {20, 20}), holes)
                                     .Path("GND", "Bottom", {{1, 10}, {30, 10}}));
        NetNamed("GND").CreateBlots();
        for (const double x : {10, 22})
            EXPECT_EQ(BlotAt(MmPoint{x, 10}, "Bottom", "GND"), BlotAt(MmPoint{1, 1}, "Bottom", "GND"));
    }
}

// The outline of the first GND area comes back to {0, 4}, so the triangle {0, 4}, {3, 6}, {3, 2}
// is cut out of it: {2, 4} is bare and {5, 4} is copper. The hole without any width and the area
// that is a single point must not upset the loading.
TEST(Loading, TakesRepeatedPointsAndRingsThatTouchThemselves)
{
    const LoadedBoard loaded(
        BoardBuilder::TwoLayers()
            .Route("A", "Top", {{1, 1}, {1, 1}, {5, 1}, {5, 1}})
            .Path("A", "Top", {{5, 1}, {5, 1}})
            .Area("GND", "Bottom", {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 4}, {3, 6}, {3, 2}, {0, 4}, {0, 0}})
            .Hole({{7, 7}, {7, 7}, {8, 8}})
            .Area("GND", "Bottom", {{20, 0}, {20, 0}, {20, 0}}));
    NetNamed("A").CreateBlots();
    NetNamed("GND").CreateBlots();

    // Repeated points add no traces to the route, but the path that has no length keeps its one
    // trace and still connects.
    EXPECT_THAT(TracesOf(NetNamed("A")).ToVector(), SizeIs(2));
    EXPECT_EQ(NodeAt(PathOfNet("A", 1), "Start"), NodeAt(PathOfNet("A", 0), "Finish"));
    EXPECT_TRUE(BlotAt(MmPoint{5, 4}, "Bottom", "GND"));
    EXPECT_FALSE(BlotAt(MmPoint{2, 4}, "Bottom", "GND"));
}

} // namespace
