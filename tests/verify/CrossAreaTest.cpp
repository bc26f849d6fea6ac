#include "RuleRun.h"

#include <cmath>

// At the default knee frequency of 1 GHz the anti-pad size is 3 mm, the void size and the gap width are 15 mm, the
// obstacle size is 9 mm and the reference length 1.5 mm.

namespace
{

struct Case
{
    const char* name;
    BoardBuilder (*board)();
    Findings expected;
};

Finding At(eDRCErrorType type, MmPoint position)
{
    return {type, "CLK", position};
}

BoardBuilder Ground(const MmPoints& outline, const std::vector<MmPoints>& holes = {})
{
    return BoardBuilder::TwoLayers().Supply("GND", 0).Supply("VCC", 3.3).Area("GND", "Bottom", outline, holes);
}

BoardBuilder WholeGround(const std::vector<MmPoints>& holes = {})
{
    return Ground(Rectangle({0, 0}, {60, 40}), holes);
}

BoardBuilder Split(double left, double right)
{
    return Ground(Rectangle({0, 0}, {left, 40})).Area("VCC", "Bottom", Rectangle({right, 0}, {60, 40}));
}

BoardBuilder Notched(double bottom)
{
    return Ground({{0, 0}, {60, 0}, {60, 40}, {31, 40}, {31, bottom}, {29, bottom}, {29, 40}, {0, 40}});
}

BoardBuilder Across(BoardBuilder board)
{
    return board.Route("CLK", "Top", {{5, 20}, {55, 20}});
}

BoardBuilder Ring(BoardBuilder board)
{
    return board.Path("CLK", "Top", {{10, 10}, {50, 10}, {50, 30}}).Path("CLK", "Top", {{50, 30}, {10, 30}, {10, 10}});
}

// A stem over the plane up to its edge, and two branches beyond; `stemAt` places the stem among the three paths.
BoardBuilder BranchingOnThePlaneEdge(std::size_t stemAt)
{
    std::vector<MmPoints> paths = {{{30, 20}, {50, 30}}, {{30, 20}, {50, 10}}};
    paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(stemAt), {{5, 20}, {30, 20}});
    BoardBuilder board = Ground(Rectangle({0, 0}, {30, 40}));
    for (const MmPoints& points : paths)
        board.Path("CLK", "Top", points);
    return board;
}

const MmPoints kSlot = Rectangle({29, 5}, {31, 35});

// From `from` to `to` in pieces of 5 um, as an exporter writes an arc.
MmPoints Finely(MmPoint from, MmPoint to, double piece = 0.005)
{
    const int pieces = static_cast<int>(std::lround(std::hypot(to.x - from.x, to.y - from.y) / piece));
    MmPoints points;
    for (int piece = 0; piece <= pieces; ++piece)
    {
        const double t = static_cast<double>(piece) / pieces;
        points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return points;
}

// Drawn in one segment up to `from` and from `to`, and finely between.
BoardBuilder FinelyAcross(BoardBuilder board, double from, double to)
{
    MmPoints points = {{5, 20}};
    const MmPoints fine = Finely({from, 20}, {to, 20});
    points.insert(points.end(), fine.begin() + 1, fine.end() - 1);
    points.push_back({55, 20});
    return board.Route("CLK", "Top", points);
}

const Case kCases[] = {
    {"SolidPlane", [] { return Across(WholeGround()); }, {}},
    {"SmallHole",
     [] {
         return Across(WholeGround({Circle({30, 20}, 2)}));
     },
     {}},
    {"BendOverASmallHole",
     [] {
         return WholeGround({Circle({30, 20}, 1.807, 8)})
             .Route("CLK", "Top", {{18, 20}, {29.477, 20.371}, {42, 20}}, 0.3);
     },
     {}},
    {"SmallHoleUnderAnAlmostUprightTrace",
     [] {
         return WholeGround({Circle({30, 20}, 3)}).Route("CLK", "Top", {{30, 5}, {30.000005, 35}});
     },
     {}},
    {"Slot", [] { return Across(WholeGround({kSlot})); }, {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    {"SlotUnderAFinelyDrawnStretch",
     [] { return FinelyAcross(WholeGround({kSlot}), 28, 32); },
     {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    {"SlotUnderAFinelyDrawnRoute",
     [] { return FinelyAcross(WholeGround({kSlot}), 5, 55); },
     {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    // No piece of the route is long enough for the strips of the areas around it.
    {"RouteDrawnTooFinelyToModel",
     [] {
         return WholeGround({kSlot}).Route("CLK", "Top", Finely({29.5, 20}, {30.5, 20}, 0.002));
     },
     {{DRCVAL_ENET_INCOMPLETE, "CLK"}}},
    {"SlotNearItsEnd",
     [] {
         return Across(WholeGround({Rectangle({29, 2}, {31, 28})}));
     },
     {}},
    {"TwoSlots",
     [] {
         return Across(WholeGround({kSlot, Rectangle({39, 5}, {41, 35})}));
     },
     {At(DRCERR_AREA_CUTOUT, {30, 20}), At(DRCERR_AREA_CUTOUT, {40, 20})}},
    {"SlotsOnBothSidesOfTheFirstPath",
     [] {
         return WholeGround({Rectangle({19, 5}, {21, 35}), kSlot, Rectangle({39, 5}, {41, 35})})
             .Path("CLK", "Top", {{23, 20}, {27, 20}})
             .Path("CLK", "Top", {{5, 20}, {23, 20}})
             .Path("CLK", "Top", {{27, 20}, {55, 20}});
     },
     {At(DRCERR_AREA_CUTOUT, {20, 20}), At(DRCERR_AREA_CUTOUT, {30, 20}), At(DRCERR_AREA_CUTOUT, {40, 20})}},
    {"ShallowNotch", [] { return Across(Notched(15)); }, {}},
    {"DeepNotch", [] { return Across(Notched(5)); }, {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    {"Split", [] { return Across(Split(29, 31)); }, {At(DRCERR_AREA_GAP, {30, 20})}},
    {"SignalInSeriesWithASupply",
     [] {
         return Across(Split(29, 31)).Resistor("R1", "CLK", {55, 20}, "VCC", {56, 20}).ElectricalNet({"CLK", "VCC"});
     },
     {At(DRCERR_AREA_GAP, {30, 20})}},
    {"SplitCrossedDiagonally",
     [] {
         return Split(29, 31).Route("CLK", "Top", {{15, 5}, {45, 35}});
     },
     {At(DRCERR_AREA_GAP, {30, 20})}},
    {"IslandInTheGap",
     [] {
         return Across(Split(27, 33).Area("GND", "Bottom", Rectangle({29.5, 10}, {30.5, 30})));
     },
     {At(DRCERR_AREA_GAP, {30, 20})}},
    {"GapTooWideToBeOne",
     [] { return Across(Split(20, 40)); },
     {At(DRCERR_AREA_OUTLINE, {20, 20}), At(DRCERR_AREA_OUTLINE, {40, 20})}},
    {"PlaneEdge",
     [] {
         return Across(Ground(Rectangle({0, 0}, {30, 40})));
     },
     {At(DRCERR_AREA_OUTLINE, {30, 20})}},
    {"EdgeWithinTheAntiPadOfAPin",
     [] {
         return Across(Ground(Rectangle({0, 0}, {53, 40})));
     },
     {}},
    // Two pins meet at a junction, one 0.5 and one 2 away, and the route leaves the plane 2 beyond it: within the
    // anti-pad of the nearer pin, whichever of the two the board lists first.
    {"EdgeWithinTheAntiPadOfTheNearerOfTwoPins",
     [] {
         return Ground(Rectangle({0, 0}, {29, 40}))
             .Pin("U1.1", "CLK", {27, 19.5})
             .Path("CLK", "Top", {{27, 19.5}, {27, 20}})
             .Pin("U2.1", "CLK", {27, 22})
             .Path("CLK", "Top", {{27, 22}, {27, 20}})
             .Path("CLK", "Top", {{27, 20}, {27.5, 20}, {55, 20}})
             .Pin("U3.1", "CLK", {55, 20});
     },
     {}},
    {"PathsThatMeetOverTheSlot",
     [] {
         return WholeGround({kSlot}).Path("CLK", "Top", {{30, 20}, {5, 20}}).Path("CLK", "Top", {{30, 20}, {55, 20}});
     },
     {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    {"TwoBranchPointsOverTheSlot",
     [] {
         return WholeGround({Rectangle({25, 5}, {35, 35})})
             .Path("CLK", "Top", {{28, 20}, {5, 20}})
             .Path("CLK", "Top", {{32, 20}, {55, 20}})
             .Path("CLK", "Top", {{28, 20}, {32, 20}})
             .Path("CLK", "Top", {{28, 20}, {28, 25}})
             .Path("CLK", "Top", {{32, 20}, {32, 25}});
     },
     {At(DRCERR_AREA_CUTOUT, {30, 20})}},
    // Both branches leave the plane where the stem ends. That is one crossing, whichever path is drawn first: a
    // second finding there would repeat the first in every field.
    {"BranchPointOnThePlaneEdge", [] { return BranchingOnThePlaneEdge(0); }, {At(DRCERR_AREA_OUTLINE, {30, 20})}},
    {"BranchDrawnBeforeTheStemOnThePlaneEdge",
     [] { return BranchingOnThePlaneEdge(1); },
     {At(DRCERR_AREA_OUTLINE, {30, 20})}},
    // The middle run is healed across the first slot; where it meets the second, a stub also leaves the plane and
    // ends over that slot.
    {"StubWhereTheRouteMeetsTheSecondSlot",
     [] {
         return WholeGround({Rectangle({12, 5}, {14, 35}), Rectangle({46, 5}, {48, 35})})
             .Path("CLK", "Top", {{5, 20}, {46, 20}})
             .Path("CLK", "Top", {{46, 20}, {55, 20}})
             .Path("CLK", "Top", {{46, 20}, {47, 30}});
     },
     {At(DRCERR_AREA_CUTOUT, {13, 20}), At(DRCERR_AREA_CUTOUT, {47, 20}), At(DRCERR_AREA_OUTLINE, {46, 20})}},
    {"StubThatEndsOverTheSlot",
     [] {
         return WholeGround({kSlot}).Path("CLK", "Top", {{5, 20}, {30, 20}});
     },
     {At(DRCERR_AREA_OUTLINE, {29, 20})}},
    {"LoopOverASplit",
     [] { return Ring(Split(29, 31)); },
     {At(DRCERR_AREA_GAP, {30, 10}), At(DRCERR_AREA_GAP, {30, 30})}},
    {"LoopOverSolidCopper", [] { return Ring(WholeGround()); }, {}},
    {"LoopWhoseOneRunMeetsItselfAcrossASlot",
     [] {
         return Ring(WholeGround({Rectangle({29, 0.5}, {31, 25})}));
     },
     {At(DRCERR_AREA_OUTLINE, {29, 10}), At(DRCERR_AREA_OUTLINE, {31, 10})}},
    {"SplitAboveAndSlotBelow",
     [] {
         return BoardBuilder::Stripline()
             .Supply("GND", 0)
             .Supply("VCC", 3.3)
             .Area("GND", "Top", Rectangle({0, 0}, {19, 40}))
             .Area("VCC", "Top", Rectangle({21, 0}, {60, 40}))
             .Area("GND", "Bottom", Rectangle({0, 0}, {60, 40}), {kSlot})
             .Route("CLK", "Inner", {{5, 20}, {55, 20}});
     },
     {At(DRCERR_AREA_GAP, {20, 20}), At(DRCERR_AREA_CUTOUT, {30, 20})}},
    // Under the gap a strip of a farther plane. The route is drawn in two paths, that strip first.
    {"GapOverAStripOfAFartherPlane",
     [] {
         return BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Supply("VCC", 3.3)
             .Component("U1", iBoardComponent::COMPONENT_CONNECTOR)
             .Component("U2", iBoardComponent::COMPONENT_CONNECTOR)
             .Area("GND", "Ground", Rectangle({0, 0}, {28, 40}))
             .Area("GND", "Ground", Rectangle({31, 0}, {60, 40}))
             .Area("VCC", "Power", Rectangle({27, 0}, {29, 40}))
             .Pin("U1.1", "CLK", {5, 20})
             .Path("CLK", "Top", {{28, 20}, {55, 20}})
             .Path("CLK", "Top", {{5, 20}, {28, 20}})
             .Pin("U2.1", "CLK", {55, 20});
     },
     {At(DRCERR_AREA_GAP, {29.5, 20})}},
    // The trace runs along the edge of a short hole on either side, right beyond the anti-pads of its pins, and
    // keeps its reference there: the plane reaches its centre line.
    {"AlongTheEdgeOfAShortHole",
     [] {
         return Across(BoardBuilder::FourLayers()
                           .Supply("GND", 0)
                           .Supply("VCC", 3.3)
                           .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}),
                                 {Rectangle({7.9, 20}, {8.1, 23}), Rectangle({51.9, 17}, {52.1, 20})})
                           .Area("VCC", "Power", Rectangle({0, 0}, {60, 40})));
     },
     {}},
    {"SlotOverAFartherPlane",
     [] {
         return Across(BoardBuilder::FourLayers()
                           .Supply("GND", 0)
                           .Supply("VCC", 3.3)
                           .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}), {kSlot})
                           .Area("VCC", "Power", Rectangle({0, 0}, {60, 40})));
     },
     {At(DRCERR_AREA_CUTOUT, {30, 20})}},
};

class CrossArea : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(CrossArea, ReportsWhereThePathLeavesItsPlane)
{
    const auto& [name, board, expected] = GetParam();
    for (const auto& [way, placement] : Placements())
        EXPECT_THAT(RunRule(placement.Apply(board()), DRCRULE_CROSS_AREA),
                    FindingsNear(Placed(expected, placement), 0.5_mm))
            << way;
}

TEST_P(CrossArea, FindsTheSameWhenTwoFarViasAreAdded)
{
    const Board board = GetParam().board();
    EXPECT_EQ(RunRule(WithFarVias(board), DRCRULE_CROSS_AREA), RunRule(board, DRCRULE_CROSS_AREA));
}

// Where the stem leaves the ground, one branch goes on over a farther plane and the other over nothing: two crossings,
// whichever path is drawn first.
TEST(CrossArea, ReportsEachWayOfLeavingThePlaneAtABranchPoint)
{
    const MmPoints paths[] = {{{5, 20}, {30, 20}}, {{30, 20}, {50, 35}}, {{30, 20}, {50, 5}}};
    std::vector<std::size_t> order = {0, 1, 2};
    do
    {
        BoardBuilder board = BoardBuilder::FourLayers()
                                 .Supply("GND", 0)
                                 .Supply("VCC", 3.3)
                                 .Area("GND", "Ground", Rectangle({0, 0}, {30, 40}))
                                 .Area("VCC", "Power", Rectangle({30, 20}, {60, 40}));
        for (const std::size_t path : order)
            board.Path("CLK", "Top", paths[path]);
        for (const auto& [way, placement] : Placements())
            EXPECT_THAT(
                RunRule(placement.Apply(board), DRCRULE_CROSS_AREA),
                FindingsNear(Placed({At(DRCERR_AREA_OUTLINE, {30, 20}), At(DRCERR_AREA_OUTLINE, {30, 20})}, placement),
                             0.5_mm))
                << way << ", drawn in the order " << testing::PrintToString(order);
    } while (std::ranges::next_permutation(order).found);
}

INSTANTIATE_TEST_SUITE_P(Boards, CrossArea, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The texts are the system's own, the outline's with the blank at its end: stored findings and whatever reads them
// carry them as they stand.
TEST(CrossArea, NamesEachCrossingInItsOwnWords)
{
    const std::pair<Board, std::string> cases[] = {
        {Across(WholeGround({kSlot})), "Net \"CLK\" path crosses area cutout"},
        {Across(Split(29, 31)), "Net \"CLK\" path crosses gap between areas"},
        {Across(Ground(Rectangle({0, 0}, {30, 40}))), "Net \"CLK\" path crosses area outline "},
    };
    for (const auto& [board, text] : cases)
        EXPECT_THAT(RunRule(board, DRCRULE_CROSS_AREA),
                    testing::ElementsAre(testing::Field(&Finding::description, text)));
}
