#include "RuleRun.h"
#include "support/LoadedBoard.h"

using testing::ElementsAre;

namespace
{

constexpr const char* kNotDecoupled = "Not all signal reference layers are correctly decoupled";
const MmPoints kOutline = Rectangle({0, 0}, {100, 40});
const PinOptions kThrough = {.through = true, .size = {0.6, 0.6}};

Finding FaultAt(double x, double y = 20)
{
    return {DRCERR_PLANE_BYPASS, "SIG", MmPoint{x, y}};
}

// The supplies and two connectors, without any area. There is no chip whose supply pins would count.
BoardBuilder WithoutPlanes()
{
    return BoardBuilder::FourLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Component("U1", iBoardComponent::COMPONENT_CONNECTOR)
        .Component("U2", iBoardComponent::COMPONENT_CONNECTOR);
}

// Ground under the top layer and `secondPlane` over the bottom one.
BoardBuilder Planes(const std::string& secondPlane)
{
    return WithoutPlanes().Area(secondPlane, "Power", kOutline).Area("GND", "Ground", kOutline);
}

BoardBuilder LayerChange(const std::string& secondPlane)
{
    return Planes(secondPlane)
        .Pin("U1.1", "SIG", {10, 20})
        .Path("SIG", "Top", {{10, 20}, {50, 20}})
        .Via("SIG", {50, 20})
        .Path("SIG", "Bottom", {{50, 20}, {90, 20}})
        .Pin("U2.1", "SIG", {90, 20}, {.layer = "Bottom"});
}

// A chip at x = 50 drives the signal both ways over ground.
BoardBuilder Driver(const std::vector<std::string>& high, const std::vector<std::string>& low)
{
    return Planes("VCC")
        .Pin("U3.1", "SIG", {50, 20}, {.high = high, .low = low})
        .Pin("U3.V", "VCC", {50, 22}, kThrough)
        .Pin("U3.G", "GND", {50, 18}, kThrough)
        .Pin("U3.Unwired", "VCC", {50, 24})
        .Path("SIG", "Top", {{10, 20}, {50, 20}})
        .Path("SIG", "Top", {{50, 20}, {90, 20}});
}

// The signal leaves the supply plane at 45 degrees across its chamfered corner, beside a capacitor to ground. A ground
// area on the bottom cuts the trace just before the edge.
BoardBuilder LeavingTheSupplyAtACorner()
{
    return WithoutPlanes()
        .Area("VCC", "Ground", {{20, 40}, {32, 40}, {32, 26}, {29, 23}, {20, 23}})
        .Area("GND", "Power", Rectangle({0, 0}, {60, 40}))
        .Area("GND", "Bottom", Rectangle({28, 19.3}, {31, 22.3}))
        .Pin("U1.1", "SIG", {28.5, 39})
        .Path("SIG", "Top", {{28.5, 39}, {28.5, 23.4}, {30, 21.9}, {55, 21.9}})
        .Pin("U2.1", "SIG", {55, 21.9})
        .Capacitor("C1", "VCC", {29.5, 24}, "GND", {27.5, 22}, kThrough);
}

// Ground lies under the whole trace and reaches just beyond its right edge, but for a step at x = 60 where it reaches
// farther. The return current is densest along the edge of the strip that stands for all of it, which runs beside the
// copper wherever the step is not. A slot in the supply plane beyond, bypassed where it crosses, cuts off pieces of the
// trace that lie wholly beside the step: each still has the ground under it.
BoardBuilder AlongTheEdgeOfTheGround()
{
    return WithoutPlanes()
        .Area("GND", "Ground",
              {{0, 19.84}, {60, 19.84}, {60, 19}, {64, 19}, {64, 19.84}, {100, 19.84}, {100, 40}, {0, 40}})
        .Area("VCC", "Power", kOutline, {Rectangle({40, 15}, {40.4, 25})})
        .Route("SIG", "Top", {{10, 20}, {90, 20}})
        .Capacitor("C1", "VCC", {39.5, 21.5}, "GND", {41, 21.5}, kThrough);
}

// Two connector pins reach a junction below a chip, the one listed first by the longer way. The trace from the junction
// towards the chip lies within the anti-pad reach of the nearer connector, so the chip's pin has no trace to check.
BoardBuilder JunctionNearerTheSecondPin()
{
    return Planes("VCC")
        .Pin("U1.1", "SIG", {10, 20})
        .Pin("U2.1", "SIG", {12, 20})
        .Path("SIG", "Top", {{10, 20}, {10.5, 21}, {12, 21}})
        .Path("SIG", "Top", {{12, 20}, {12, 21}})
        .Path("SIG", "Top", {{12, 21}, {13, 22.3}, {12, 23.6}})
        .Pin("U3.1", "SIG", {12, 23.6}, {.high = {"V"}, .low = {"G"}})
        .Pin("U3.V", "VCC", {12, 25.6}, kThrough)
        .Pin("U3.G", "GND", {14, 23.6}, kThrough);
}

BoardBuilder WithCapacitor(BoardBuilder board, double x)
{
    return board.Capacitor("C1", "VCC", {x - 1, 26}, "GND", {x + 1, 26}, kThrough);
}

struct Case
{
    const char* name;
    BoardBuilder board;
    Findings expected;
};

void PrintTo(const Case& each, std::ostream* stream)
{
    *stream << each.name;
}

std::vector<Case> Cases()
{
    const auto straight = [](BoardBuilder board) { return board.Route("SIG", "Top", {{10, 20}, {90, 20}}); };
    const auto loop = [](BoardBuilder board) {
        return board.Path("SIG", "Top", {{10, 20}, {50, 20}, {50, 30}})
            .Path("SIG", "Top", {{10, 20}, {10, 30}, {50, 30}});
    };
    const BoardBuilder split = BoardBuilder::TwoLayers()
                                   .Supply("GND", 0)
                                   .Supply("VCC", 3.3)
                                   .Component("U1", iBoardComponent::COMPONENT_CONNECTOR)
                                   .Component("U2", iBoardComponent::COMPONENT_CONNECTOR)
                                   .Area("GND", "Bottom", Rectangle({0, 0}, {49.8, 40}))
                                   .Area("VCC", "Bottom", Rectangle({50.2, 0}, {100, 40}));
    return {{"OnePlane", straight(Planes("VCC")), {}},
            {"Loop", loop(Planes("VCC")), {}},
            {"GrazesASmallHole", straight(Planes("VCC").Hole(Rectangle({50, 19.8}, {50.2, 20.6}))), {}},
            {"Split", straight(split), {FaultAt(49.8), FaultAt(50.2)}},
            {"Stitched", LayerChange("GND").Via("GND", {52, 23}), {}},
            {"StitchedTooFarAway", LayerChange("GND").Via("GND", {70, 23}), {FaultAt(50)}},
            {"StitchedByABuriedVia", LayerChange("GND").Via("GND", {52, 23}, "Ground", "Power"), {}},
            {"BlindViaStopsShort", LayerChange("GND").Via("GND", {52, 23}, "Top", "Ground"), {FaultAt(50)}},
            {"TwoSuppliesInOneElectricalNet", WithCapacitor(LayerChange("VCC").ElectricalNet({"GND", "VCC"}), 50), {}},
            {"Decoupled", WithCapacitor(LayerChange("VCC"), 50), {}},
            {"DecoupledTooFarAway", WithCapacitor(LayerChange("VCC"), 70), {FaultAt(50)}},
            // Ground ends under the trace. The capacitor is near enough to the ground there, but far from the supply.
            {"DecoupledNearOnlyOneOfThePlanes",
             WithoutPlanes()
                 .Area("VCC", "Power", kOutline)
                 .Area("GND", "Ground", Rectangle({0, 0}, {50, 40}))
                 .Route("SIG", "Top", {{10, 20}, {90, 20}})
                 .Capacitor("C1", "GND", {44, 14}, "VCC", {30, 8}, kThrough),
             {FaultAt(50)}},
            {"LeavesTheSupplyAtADecoupledCorner", LeavingTheSupplyAtACorner(), {}},
            {"AlongTheEdgeOfTheGround", AlongTheEdgeOfTheGround(), {}},
            {"EachPairOfBranchesAtAVia",
             LayerChange("VCC").Path("SIG", "Bottom", {{50, 20}, {50, 35}}),
             {FaultAt(50), FaultAt(50)}},
            {"NeverThroughAPin",
             Planes("VCC")
                 .Path("SIG", "Top", {{10, 20}, {50, 20}})
                 .Pin("U1.1", "SIG", {50, 20}, kThrough)
                 .Path("SIG", "Bottom", {{50, 20}, {90, 20}}),
             {}},
            {"ShortDiveOnAntiPads",
             Planes("VCC")
                 .Path("SIG", "Top", {{10, 20}, {50, 20}})
                 .Via("SIG", {50, 20})
                 .Path("SIG", "Bottom", {{50, 20}, {52.5, 20}})
                 .Via("SIG", {52.5, 20})
                 .Path("SIG", "Top", {{52.5, 20}, {90, 20}}),
             {}},
            {"SupplyPinsBypassed", WithCapacitor(Driver({"Unwired", "V"}, {"G"}), 50), {}},
            {"HighPinBare", Driver({"V"}, {"G"}), {FaultAt(50), FaultAt(50)}},
            {"LowPinBare", Driver({"G"}, {"V"}), {FaultAt(50), FaultAt(50)}},
            {"NoHighPin", WithCapacitor(Driver({}, {"G"}), 50), {FaultAt(50), FaultAt(50)}},
            {"JunctionNearerTheSecondPin", JunctionNearerTheSecondPin(), {}}};
}

using ProperReferenceOn = testing::TestWithParam<Case>;

TEST_P(ProperReferenceOn, ReportsWhereTheReturnCurrentCannotFollow)
{
    const Board board = BoardBuilder(GetParam().board).AntiPads();
    for (const auto& [way, placement] : Placements())
        EXPECT_THAT(RunRule(placement.Apply(board), DRCRULE_PROPER_REFERENCE),
                    FindingsNear(Placed(GetParam().expected, placement), 1.0_mm))
            << way;
}

INSTANTIATE_TEST_SUITE_P(Boards, ProperReferenceOn, testing::ValuesIn(Cases()), testing::PrintToStringParamName());

TEST(ProperReference, SaysWhichLayersAndWhichPin)
{
    RuleRun run(LayerChange("VCC")
                    .Pin("U3.7", "SIG", {10, 20}, {.low = {"G"}})
                    .Pin("U3.G", "GND", {10, 18}, kThrough)
                    .AntiPads());
    const ODB_DRCRule rule = run.AddRule(DRCRULE_PROPER_REFERENCE, {"SIG"});
    run.Run();

    ASSERT_THAT(
        DescriptionsOf(rule),
        ElementsAre(kNotDecoupled, "Power pins for pin U3.7 are not correctly bypassed with signal reference planes"));
    const ODB_DRCError error = *ErrorsOf(rule).begin();
    EXPECT_EQ(error.GetLayer(0), LayerNamed("Top").GetStackupIndex());
    EXPECT_EQ(error.GetLayer(1), LayerNamed("Bottom").GetStackupIndex());
}

TEST(ProperReference, HeedsOnlyPlanesWithEnoughOfTheCurrent)
{
    // The supply plane carries a fifth of the current along the inner layer, and none along the top.
    RuleRun run(BoardBuilder()
                    .SignalLayer("Top")
                    .Dielectric()
                    .PlaneLayer("Ground")
                    .Dielectric(0.165)
                    .SignalLayer("Inner")
                    .Dielectric(0.765)
                    .PlaneLayer("Power")
                    .Supply("GND", 0)
                    .Supply("VCC", 3.3)
                    .Area("GND", "Ground", kOutline)
                    .Area("VCC", "Power", kOutline)
                    .Path("SIG", "Top", {{10, 20}, {50, 20}})
                    .Via("SIG", {50, 20})
                    .Path("SIG", "Inner", {{50, 20}, {90, 20}})
                    .AntiPads());
    const CDRCRule rule(run.AddRule(DRCRULE_PROPER_REFERENCE, {"SIG"}));
    rule.SetAuto(PARAM_REF_CURRENT, false);
    for (const auto& [refCurrent, count] : {std::pair(0.19, 1), std::pair(0.21, 0)})
    {
        rule.SetParam(PARAM_REF_CURRENT, refCurrent);
        run.Run();
        EXPECT_EQ(rule.GetRule().GetErrorCount(), count) << refCurrent;
    }
}

TEST(ProperReference, ValidatesThePlanesFirstAndThenNetsAndPins)
{
    const auto validate = [](BoardBuilder board) {
        RuleRun run(board.Supply("GND", 0).Pin("U3.1", "SIG", {10, 20}).FromTo("SIG", {10, 20}, {20, 20}));
        const ODB_DRCRule rule = run.AddRule(DRCRULE_PROPER_REFERENCE, {"GND", "SIG"});
        run.Run();
        EXPECT_TRUE(rule.IsVerified() && !rule.IsDone());
        return DescriptionsOf(rule);
    };
    EXPECT_THAT(validate(BoardBuilder::FourLayers()), ElementsAre("Plane layer Ground has no metal areas assigned!"));
    EXPECT_THAT(validate(BoardBuilder().SignalLayer("Top")), ElementsAre("No partial planes in the board"));
    EXPECT_THAT(validate(BoardBuilder::TwoLayers().Area("GND", "Bottom", kOutline)),
                ElementsAre("Net \"GND\" is power-supply", "Net \"SIG\" has unrouted segments",
                            "Pin \"U3.1\" has no power reference specified"));
}

TEST(ProperReference, SaysWhenTheSolverFailsOnANet)
{
    RuleRun run(LayerChange("VCC").Net("Bare").AntiPads());
    const ODB_DRCRule rule = run.AddRule(DRCRULE_PROPER_REFERENCE, {"Bare", "SIG"});
    run.Run();
    (*ReferencesOf(*TracesOf(NetNamed("SIG")).begin()).begin()).SetWidth(-1);
    run.Run();

    EXPECT_THAT(DescriptionsOf(rule), ElementsAre("Net \"SIG\" could not be checked"));
}

TEST(ProperReference, LeavesNoMarkWhereverItIsCancelled)
{
    RuleRun run(LayerChange("VCC").AntiPads());
    const ODB_DRCRule rule = run.AddRule(DRCRULE_PROPER_REFERENCE, {"SIG"});
    for (const char* percent : {"SetPercent 15", "SetPercent 40", "SetPercent 60", "SetPercent 80"})
    {
        // Validation passes the same percentages.
        run.onEvent = [&](const std::string& event) {
            if (event == "begin" && rule.IsVerified())
                run.progress.CancelAt(percent);
        };
        run.Run();
        EXPECT_TRUE(rule.IsVerified() && !rule.IsDone()) << percent;

        for (const ODB_DRCTrace& trace : TracesOf(NetNamed("SIG")))
            EXPECT_EQ(trace.GetUserFlags(), 0) << percent;
        for (const ODB_DRCNetGraphEdge& edge : EdgesOf(NetNamed("SIG").GetAssNet().GetGraph()))
            for (const ODB_DRCNetGraphPort& port : PortsOf(edge))
                EXPECT_EQ(port.GetUserFlags(), 0) << percent;
    }
}

} // namespace
