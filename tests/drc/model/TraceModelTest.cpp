/*
 * Builds small boards, runs the trace modeler on one net and compares what it stores in the board
 * with the truth. Load or a LoadedBoard makes a board current, Model cuts and models the traces of
 * a net by name, and the helpers then read traces, references and pair links back through that
 * name, so the board must stay loaded and be modelled first. General checks ask an AreaProbe what
 * lies over and under a trace, while other tests compare with worked-out lengths and strips. The
 * TraceModel tests repeat for every placement, so their expected values must not depend on how the
 * board lies.
 */
#include "drc/model/DRCTraceModeler.h"
#include "support/AreaProbe.h"
#include "support/Assertions.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

#include <cctype>
#include <optional>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pointwise;
using testing::UnorderedElementsAre;

namespace
{

// A cut may move by the width of a trace.
constexpr double kEdgeMargin = 0.16;

// Works on the whole associated net, so naming one branch of a pair models both. A net that
// SetAssociatedNet refuses is not modelled, and either failure gives false. The board must be
// loaded, and a second call for the same net leaves its references as they are.
bool Model(const std::string& net)
{
    CDRCTraceModeler modeler(nullptr);
    return modeler.SetAssociatedNet(NetNamed(net).GetAssNet()) && modeler.CreateTraceModel();
}

std::string NameOf(const ODB_DRCArea& area)
{
    // An empty area becomes "nothing", so a stretch over no metal compares like any other. Two
    // areas of one net on one layer have the same name and are not told apart.
    return area ? Format("%s on %s", area.GetNet().GetNamePtr(), area.GetLayer().GetNamePtr()) : "nothing";
}

// Along the whole of every trace, away from the edges of areas.
void ExpectTrueReferences(const ODB_DRCNet& net)
{
    const AreaProbe probe;
    for (const ODB_DRCTrace& trace : TracesOf(net))
        for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
            for (double t = 0.05; t < 1; t += 0.1)
            {
                // Ten points, at 5, 15 and so on to 95 percent of the trace, so a reference that
                // is right at the middle but wrong near an end is caught.
                const SYS_Point start = trace.GetEnd(END_START);
                const SYS_Point run = trace.GetEnd(END_FINISH) - start;
                const SYS_Point at = start + SYS_Point{RoundToInt(run.x * t), RoundToInt(run.y * t)};
                const AreaProbe::Answer truth = probe.Probe(at, trace.GetLayer(), side);
                // A stretch shorter than the trace is wide may have been given to a neighbour, so
                // the stored area can differ this close to an edge.
                if (truth.toAnyEdge < kEdgeMargin)
                    continue;
                ASSERT_EQ(NameOf(trace.GetTopBottomReference(side).GetArea()), NameOf(truth.area))
                    << net.GetNamePtr() << " at " << ToMeters(at.x) * 1000 << ", " << ToMeters(at.y) * 1000;
            }
}

// A strip that reaches across a trace's middle says that its area lies under the trace there.
void ExpectNoStripAcrossAnotherArea(const ODB_DRCNet& net)
{
    const AreaProbe probe;
    for (const ODB_DRCTrace& trace : TracesOf(net))
        for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
        {
            const AreaProbe::Answer truth = probe.Probe(MidpointOf(trace), trace.GetLayer(), side);
            if (truth.toAnyEdge < kEdgeMargin)
                continue;
            const int own = trace.GetLayer().GetStackupIndex();
            // The index grows from top to bottom, so a smaller one lies above. With no area the -1
            // has no effect, as behindTheNearest is then false.
            const int nearest = truth.area ? truth.area.GetLayer().GetStackupIndex() : -1;
            for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
            {
                const int layer = item.GetLayer().GetStackupIndex();
                const bool onThisSide = side == SIDE_TOP ? layer < own : layer > own;
                const bool behindTheNearest = truth.area && (side == SIDE_TOP ? layer < nearest : layer > nearest);
                // The distance runs to the strip's middle, so a strip covers the trace's line if
                // twice that is less than its width: 2 mm wide at 0.5 covers it, 2.5 mm wide at
                // -1.75 does not.
                if (!onThisSide || behindTheNearest || 2 * std::abs(item.GetHorizontalDistance()) >= item.GetWidth())
                    continue;
                EXPECT_EQ(NameOf(item.GetArea()), NameOf(truth.area))
                    << net.GetNamePtr() << " at " << ToMeters(MidpointOf(trace).x) * 1000 << ", "
                    << ToMeters(MidpointOf(trace).y) * 1000;
            }
        }
}

std::vector<double> LengthsOf(const std::string& net)
{
    std::vector<double> lengths;
    for (const ODB_DRCTrace& trace : TracesOf(NetNamed(net)))
        lengths.push_back(LengthOf(trace));
    return lengths;
}

// From the trace's line to a point, in millimetres; positive on the left.
double DistanceAcross(const ODB_DRCTrace& trace, SYS_Point point)
{
    const SYS_Point start = trace.GetEnd(END_START);
    const SYS_Point finish = trace.GetEnd(END_FINISH);
    // The cross product over the length is the height above the line: from (0, 0) to (10, 0), the
    // point (5, 2) gives 20 / 10 = 2. Start and finish must differ, or this divides by zero.
    return static_cast<double>((finish - start).VectorProduct(point - start)) / Distance(start, finish) / Mm(1);
}

// The length of the net that is linked to a partner at the pitch. Every link must be mutual and true.
double LinkedLength(const std::string& net, double pitch)
{
    double length = 0;
    for (const ODB_DRCTrace& trace : TracesOf(NetNamed(net)))
        if (const ODB_DRCCoupledTrace link = trace.GetDifferentialTrace())
        {
            const double distance = static_cast<double>(link.GetDistance()) / Mm(1);
            EXPECT_TRUE(link.GetTrace().GetDifferentialTrace().GetTrace() == trace);
            // Signs are compared too, so a partner on the wrong side fails even at the right
            // distance.
            EXPECT_NEAR(distance, DistanceAcross(trace, MidpointOf(link.GetTrace())), 0.001);
            // The pitch has no sign, as the partner lies left or right depending on the trace's
            // direction. Links at another distance are checked but add nothing.
            if (std::abs(std::abs(distance) - pitch) < 0.002)
                length += LengthOf(trace);
        }
    return length;
}

BoardBuilder OverGround()
{
    return BoardBuilder::TwoLayers().Supply("GND", 0).Area("GND", "Bottom", Rectangle({0, 0}, {60, 40}));
}

// The split runs from (x, 0) to (x + lean, 40) and is 1 mm wide.
BoardBuilder OverSplit(double x, double lean)
{
    // With a lean, the split crosses y = 20 at x + lean / 2: OverSplit(10, 40) meets a route along
    // that line from 30 to 31, just as OverSplit(30, 0) does.
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Area("GND", "Bottom", {{0, 0}, {x, 0}, {x + lean, 40}, {0, 40}})
        .Area("VCC", "Bottom", {{x + 1, 0}, {60, 0}, {60, 40}, {x + 1 + lean, 40}});
}

// More strips beside the line y = 20 than one edge may hold.
BoardBuilder BesideComb()
{
    BoardBuilder builder = OverGround();
    for (int i = 0; i < 24; ++i)
        builder.Area("GND", "Top", Rectangle({0, 21 + 0.35 * i}, {60, 21.2 + 0.35 * i}));
    return builder;
}

BoardBuilder WithPair(BoardBuilder builder, const MmPoints& positive, const MmPoints& negative)
{
    return builder.Route("P", "Top", positive).Route("N", "Top", negative).Pair("P", "N");
}

struct Scene
{
    const char* name;
    Board board;
};

// Each board has a net S and is judged by the general checks alone, so a new scene needs no
// expected result. The name is what a failure shows.
std::vector<Scene> SingleNetScenes()
{
    const MmPoints straight = {{5, 20}, {55, 20}};
    const auto routed = [&](BoardBuilder builder) { return builder.Route("S", "Top", straight).Build(); };
    return {
        {"solid plane", OverGround().Route("S", "Top", {{5, 5}, {20, 5}, {20.3, 5.3}, {31, 22}, {31, 35}})},
        {"slot", routed(OverGround().Hole(Rectangle({29, 5}, {31, 35})))},
        {"round holes", routed(OverGround().Hole(Circle({20, 20.2}, 2)).Hole(Circle({23, 22}, 2)))},
        {"square split", routed(OverSplit(30, 0))},
        {"diagonal split", routed(OverSplit(10, 40))},
        {"off the edge", OverGround().Route("S", "Top", {{30, 20}, {75, 33}})},
        {"island in a hole", routed(OverGround()
                                        .Hole(Rectangle({20, 10}, {40, 30}))
                                        .Supply("VCC", 3.3)
                                        .Area("VCC", "Bottom", Rectangle({21, 11}, {39, 29})))},
        {"crowded cross section", routed(BesideComb())},
        {"both sides, and through a hole to the next plane",
         BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Supply("VCC", 3.3)
             .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}), {Rectangle({10, 15}, {15, 25})})
             .Area("VCC", "Power", Rectangle({0, 0}, {50, 40}))
             .Path("S", "Top", {{5, 20}, {30, 20}})
             .Via("S", {30, 20})
             .Path("S", "Bottom", {{30, 20}, {55, 23}})
             .AntiPads()},
        {"behind a bare plane",
         routed(BoardBuilder::FourLayers().Supply("VCC", 3.3).Area("VCC", "Power", Rectangle({0, 0}, {60, 40})))},
        {"on a bare plane layer", BoardBuilder::FourLayers()
                                      .Supply("VCC", 3.3)
                                      .Area("VCC", "Power", Rectangle({0, 0}, {60, 40}))
                                      .Path("S", "Ground", straight)},
        {"short stub", OverGround().Route("S", "Top", straight).Path("S", "Top", {{55, 20}, {55.05, 20.05}})},
        {"tiny segments",
         OverGround()
             .Path("S", "Top", {{5, 20}, {5, 20}, {9, 20}, {9.001, 20}, {9.001, 20.000001}, {9.02, 20.01}, {20, 20}})
             .Path("S", "Top", {{20, 20}, {20.001, 20}})
             .Path("S", "Top", {{20.001, 20}, {30, 20}})},
        {"back over itself", OverSplit(30, 0).Path("S", "Top", {{5, 20}, {55, 20}, {5, 20}, {40, 20}, {39.95, 20.01}})},
        {"cuts closer than a trace is wide",
         routed(OverSplit(30, 0).Hole(Rectangle({54.7, 19}, {54.82, 21})).Hole(Rectangle({40, 19}, {40.05, 21})))},
        // The last cut lies closer to the trace's end than the trace is wide, and the end is off the pad's middle.
        {"ends in a pad beyond a split", OverSplit(29.4, 0)
                                             .Path("S", "Top", {{5, 20}, {29, 20}})
                                             .Path("S", "Top", {{29, 20}, {30.8, 20}}, 0.5)
                                             .Pin("U1.S", "S", {5, 20})
                                             .Pin("U2.S", "S", {31.1, 20}, {.size = {1, 1}})},
        {"through an area of its own net", OverSplit(30, 0)
                                               .Area("S", "Top", Rectangle({20, 15}, {40, 25}))
                                               .Path("S", "Top", {{5, 20}, {22, 20}, {25, 23}, {38, 23}, {55, 20}})},
    };
}

std::vector<Scene> PairScenes()
{
    // The centre lines lie 0.3 mm apart, the pitch that the linking tests below use too.
    const MmPoints positive = {{5, 20.15}, {55, 20.15}};
    const MmPoints negative = {{5, 19.85}, {55, 19.85}};
    return {
        {"diagonal split", WithPair(OverSplit(10, 40), positive, negative)},
        {"slot under one branch",
         WithPair(OverGround().Hole(Rectangle({20, 20.5}, {30, 25})), {{5, 21}, {55, 21}}, {{5, 20}, {55, 20}})},
        {"an area under each branch, closer than a mil",
         WithPair(BoardBuilder::TwoLayers()
                      .Supply("GND", 0)
                      .Supply("VCC", 3.3)
                      .Area("GND", "Bottom", Rectangle({0, 0}, {60, 20.49}))
                      .Area("VCC", "Bottom", Rectangle({0, 20.51}, {60, 40})),
                  {{5, 21}, {55, 21}}, {{5, 20}, {55, 20}})},
        {"split between the branches", WithPair(OverSplit(30, 0), {{29, 5}, {29, 35}}, {{32, 5}, {32, 35}})},
        {"crowded cross section", WithPair(BesideComb(), positive, negative)},
        {"far apart over a bare plane", WithPair(BoardBuilder::TwoLayers(), {{5, 0}, {55, 0}}, {{5, 19}, {55, 24}})},
        // The strips of the two areas overlap by less than their rounding; each lies under one branch.
        {"over two areas a hair apart", BoardBuilder::FourLayers()
                                            .Supply("GND", 0)
                                            .Supply("VCC", 3.3)
                                            .Supply("VDD", 2.5)
                                            .Area("VCC", "Ground", Rectangle({0, 16.01}, {60, 25}))
                                            .Area("VDD", "Ground", Rectangle({0, 7}, {60, 16}))
                                            .Area("GND", "Power", Rectangle({0, 15}, {60, 25}))
                                            .Route("P", "Top", {{5, 20}, {55, 20}})
                                            .Route("N", "Bottom", {{5, 12}, {55, 12}})
                                            .Pair("P", "N")},
        // The strips of the area beside them end just before one branch bends, so that branch has no stretch left
        // where the other still runs on.
        {"bending apart where an area beside them ends",
         BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Supply("VCC", 3.3)
             .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}))
             .Area("VCC", "Power", Rectangle({26, 0}, {28.6, 19.94}))
             .Route("N", "Top", {{30, 5}, {30, 20}, {29.75, 20.25}, {29.75, 35}}, 0.2032)
             .Route("P", "Top", {{30.36, 5}, {30.36, 20.15}, {30.26, 20.25}, {30.26, 35}}, 0.2032)
             .Pair("P", "N")},
        {"on two layers", BoardBuilder::FourLayers()
                              .Supply("GND", 0)
                              .Supply("VCC", 3.3)
                              .Area("GND", "Ground", Rectangle({0, 15}, {60, 25}))
                              .Area("VCC", "Power", Rectangle({0, 15}, {60, 25}))
                              .Route("P", "Top", positive)
                              .Route("N", "Bottom", negative)
                              .Pair("P", "N")},
    };
}

// Runs each test once for every placement, applied to the finished board, so scenes and routes are
// written in their unturned coordinates.
class TraceModel : public testing::TestWithParam<NamedPlacement>
{
protected:
    static const Placement& Placed() { return GetParam().placement; }

    void Load(const Board& board)
    {
        // The old board must go before the placement is applied and the next one loaded: names
        // such as S are looked up without saying in which board, so only one may be current.
        loaded.reset();
        loaded.emplace(Placed().Apply(board));
    }

private:
    std::optional<LoadedBoard> loaded;
};

TEST_P(TraceModel, EveryStretchNamesTheAreasOverAndUnderIt)
{
    for (const auto& [name, board] : SingleNetScenes())
    {
        SCOPED_TRACE(name);
        Load(board);
        ASSERT_TRUE(Model("S"));
        ExpectTrueReferences(NetNamed("S"));
        ExpectNoStripAcrossAnotherArea(NetNamed("S"));
    }
}

TEST_P(TraceModel, EachBranchOfAPairNamesItsOwnAreas)
{
    for (const auto& [name, board] : PairScenes())
    {
        SCOPED_TRACE(name);
        Load(board);
        ASSERT_TRUE(Model("N"));
        ExpectTrueReferences(NetNamed("P"));
        ExpectTrueReferences(NetNamed("N"));
        ExpectNoStripAcrossAnotherArea(NetNamed("P"));
        ExpectNoStripAcrossAnotherArea(NetNamed("N"));
    }
}

TEST_P(TraceModel, LinksTheCoupledStretchesOfAPair)
{
    // The branches are drawn against each other, round two bends, and part at one end.
    Load(WithPair(OverSplit(30, 0), {{5, 10.15}, {39.938, 10.15}, {49.85, 20.062}, {49.85, 30}, {45, 35}},
                  {{55, 35}, {50.15, 30}, {50.15, 19.938}, {40.062, 9.85}, {5, 9.85}}));
    // P's three legs that run with N are 34.938, 14.018 and 9.938 long, 58.894 together. The same
    // legs of N come to 59.39, as N is on the outside of the bends, and 0.5 of leeway takes in
    // both. The legs that part must not count.
    ASSERT_TRUE(Model("P"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 58.9, 0.5);
    EXPECT_NEAR(LinkedLength("N", 0.3), 58.9, 0.5);
}

TEST_P(TraceModel, LinksEachLegOfAMeanderToItsOwnPartner)
{
    // Leg by leg the overlaps are 34.7, 1.7, 29.7, 1.7 and 45, which makes 112.8. A long leg
    // linked across the meander would find its partner 2 mm away, miss the pitch and not be
    // counted.
    Load(WithPair(OverGround(), {{5, 10}, {40, 10}, {40, 12.3}, {10, 12.3}, {10, 14}, {55, 14}},
                  {{5, 10.3}, {39.7, 10.3}, {39.7, 12}, {9.7, 12}, {9.7, 14.3}, {55, 14.3}}));
    ASSERT_TRUE(Model("P"));
    ExpectTrueReferences(NetNamed("P"));
    ExpectTrueReferences(NetNamed("N"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 112.8, 0.01);
}

TEST_P(TraceModel, KeepsAPairLinkedWhereHolesCutItFinely)
{
    BoardBuilder builder = OverGround();
    // Holes 0.2 mm wide with 0.28 of metal between: each stretch is longer than the 0.15 mm of the
    // trace's width, so none is short enough to be merged away, and the links must still add up to
    // all 50 mm.
    for (int i = 0; i < 20; ++i)
        builder.Hole(Rectangle({20 + 0.48 * i, 19}, {20.2 + 0.48 * i, 21}));
    Load(WithPair(builder, {{5, 20.15}, {55, 20.15}}, {{5, 19.85}, {55, 19.85}}));
    ASSERT_TRUE(Model("P"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 50, 0.01);
}

TEST_P(TraceModel, KeepsAPairTogetherInACrowdedCrossSection)
{
    BoardBuilder builder = OverGround();
    // Twelve strips on either side, the nearest 0.85 mm from a branch, share the cross section
    // with the pair. The partner must not be dropped in their favour anywhere along the 50 mm.
    for (int i = 0; i < 12; ++i)
        builder.Area("GND", "Top", Rectangle({0, 21 + 0.7 * i}, {60, 21.3 + 0.7 * i}))
            .Area("GND", "Top", Rectangle({0, 18.7 - 0.7 * i}, {60, 19 - 0.7 * i}));
    Load(WithPair(builder, {{5, 20.15}, {55, 20.15}}, {{5, 19.85}, {55, 19.85}}));
    ASSERT_TRUE(Model("P"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 50, 0.01);
}

TEST_P(TraceModel, LinksAPairOnTwoLayersOnlyWhereNoCopperLiesBetween)
{
    // The window opens both planes from x = 20 to 30, and only there do the branches face each
    // other: 10 mm. From 45 to 50 the lower plane has already ended and the upper has a hole over
    // N at y = 19.85, but that hole stops at y = 20, so P at 20.15 still has copper beneath it.
    const MmPoints window = Rectangle({20, 15}, {30, 25});
    const MmPoints overNegativeOnly = Rectangle({45, 15}, {50, 20});
    Load(BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Area("GND", "Ground", Rectangle({0, 0}, {60, 40}), {window, overNegativeOnly})
             .Area("GND", "Power", Rectangle({0, 0}, {40, 40}), {window})
             .Route("P", "Top", {{5, 20.15}, {55, 20.15}})
             .Route("N", "Bottom", {{5, 19.85}, {55, 19.85}})
             .Pair("P", "N"));
    ASSERT_TRUE(Model("P"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 10, 0.01);
    ExpectTrueReferences(NetNamed("P"));
    ExpectTrueReferences(NetNamed("N"));
}

// The branches lean to either side of the vertical, so their smaller ends lie at opposite ends of the pair.
TEST_P(TraceModel, SignsDistancesByEachTracesOwnDirection)
{
    // At the middle the branches are 0.299 mm apart, within the 0.002 that LinkedLength allows, so
    // what can fail here is its check of the sign.
    Load(WithPair(OverGround(), {{20, 5}, {20.001, 35}}, {{20.3, 5}, {20.299, 35}}));
    ASSERT_TRUE(Model("P"));
    EXPECT_NEAR(LinkedLength("P", 0.3), 30, 0.01);
    EXPECT_NEAR(LinkedLength("N", 0.3), 30, 0.01);
}

// With the distances to the left of the trace in the board as built.
std::vector<std::string> ReferenceItemsOf(const ODB_DRCTrace& trace, const Placement& placed)
{
    // A mirror or a reversal alone swaps left and right, while both together cancel out. That lets
    // one expected list serve for every placement.
    const double left = placed.mirrored == placed.reversed ? 1 : -1;
    std::vector<std::string> items;
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
        items.push_back(Format("%s: %.3f wide at %.3f", item.GetLayer().GetNamePtr(), 1.0 * item.GetWidth() / Mm(1),
                               left * item.GetHorizontalDistance() / Mm(1)));
    return items;
}

std::vector<std::string> ReferenceItemsOf(const std::string& net, const Placement& placed)
{
    // Reads one trace only, so this suits nets whose references stay the same from end to end and
    // leave the route uncut.
    return ReferenceItemsOf(PathOfNet(net).GetLastTrace(), placed);
}

TEST_P(TraceModel, MeasuresStripsFromTheTraceToItsLeft)
{
    // The trace runs along y = 20 with y growing to its left. Top metal from 22 to 24 has its
    // middle at +3, Ground from 17 to 21 at -1. Of Power, which spans 17 to 25, only 21 to 25
    // shows past Ground, so it is 4 wide at +3.
    Load(BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Area("GND", "Top", Rectangle({0, 22}, {60, 24}))
             .Area("GND", "Ground", Rectangle({0, 17}, {60, 21}))
             .Area("GND", "Power", Rectangle({0, 17}, {60, 25}))
             .Route("S", "Top", {{5, 20}, {55, 20}}));
    ASSERT_TRUE(Model("S"));
    EXPECT_THAT(
        ReferenceItemsOf("S", Placed()),
        UnorderedElementsAre("Top: 2.000 wide at 3.000", "Ground: 4.000 wide at -1.000", "Power: 4.000 wide at 3.000"));
}

TEST_P(TraceModel, AddsWhatSticksOutOnEitherSideOfTheNearestArea)
{
    // Ground covers 19.5 to 21.5 and leaves two parts of Power: 21.5 to 25, 3.5 wide at 3.25, and
    // 17 to 19.5, 2.5 wide at -1.75.
    Load(BoardBuilder::FourLayers()
             .Supply("GND", 0)
             .Area("GND", "Ground", Rectangle({0, 19.5}, {60, 21.5}))
             .Area("GND", "Power", Rectangle({0, 17}, {60, 25}))
             .Route("S", "Top", {{5, 20}, {55, 20}}));
    ASSERT_TRUE(Model("S"));
    EXPECT_THAT(ReferenceItemsOf("S", Placed()),
                UnorderedElementsAre("Ground: 2.000 wide at 0.500", "Power: 3.500 wide at 3.250",
                                     "Power: 2.500 wide at -1.750"));
}

// Of every trace of the net: its length and its references, in no particular order.
std::vector<std::string> StretchesOf(const std::string& net, const Placement& placed)
{
    std::vector<std::string> stretches;
    for (const ODB_DRCTrace& trace : TracesOf(NetNamed(net)))
    {
        std::vector<std::string> items = ReferenceItemsOf(trace, placed);
        // Sorted as text here and again below, so expected lists must be in text order as well:
        // "5.0 long" would come after "25.0 long".
        std::ranges::sort(items);
        stretches.push_back(Format("%.1f long: ", LengthOf(trace)) + testing::PrintToString(items));
    }
    std::ranges::sort(stretches);
    return stretches;
}

// The hole crosses the trace, and beyond that reaches along its left with two fingers, one near the trace and one
// at the edge of the metal. Whichever end of the trace comes first, only the metal beside the fingers is narrowed,
// from the trace outward.
TEST_P(TraceModel, NarrowsTheMetalOnlyBesideTheHoleThatNarrowsIt)
{
    // The trace is cut at x = 20 and 30, where the hole crosses it. The 15 mm before the hole keep
    // all their metal, from -3 to 6. In the 25 mm past it, 8.36 wide at 1.18 spans -3 to 5.36, so
    // the right edge stays put and only the outer left edge moves in.
    Load(BoardBuilder::TwoLayers()
             .Supply("GND", 0)
             .Area("GND", "Bottom", Rectangle({0, 17}, {60, 26}))
             .Hole({{20, 19},
                    {30, 19},
                    {30, 20.5},
                    {40, 20.5},
                    {40, 21.5},
                    {28, 21.5},
                    {28, 25},
                    {40, 25},
                    {40, 26.5},
                    {20, 26.5}})
             .Route("S", "Top", {{5, 20}, {55, 20}}));
    ASSERT_TRUE(Model("S"));
    EXPECT_THAT(StretchesOf("S", Placed()),
                ElementsAre(R"(10.0 long: { "Bottom: 0.200 wide at 5.900", "Bottom: 2.000 wide at -2.000" })",
                            R"(15.0 long: { "Bottom: 9.000 wide at 1.500" })",
                            R"(25.0 long: { "Bottom: 8.360 wide at 1.180" })"));
}

// The model has no piece for a segment shorter than a tenth of a mil. This one joins a long trace over ground and a
// short one over the split.
TEST_P(TraceModel, GivesATraceTooShortToModelTheReferencesOfItsLongestNeighbour)
{
    // The short trace is 0.0015 mm long. On one side it meets 25 mm over GND, on the other just
    // under 1 mm over the gap, since the route is cut again at x = 31 where VCC begins. So GND
    // must win.
    Load(OverSplit(30, 0).Route("S", "Top", {{5, 20}, {30, 20}, {30.0015, 20}, {55, 20}}));
    ASSERT_TRUE(Model("S"));
    const std::vector<ODB_DRCTrace> traces = TracesOf(NetNamed("S")).ToVector();
    const auto tiny = std::ranges::find_if(traces, [](const ODB_DRCTrace& trace) { return LengthOf(trace) < 0.002; });
    ASSERT_NE(tiny, traces.end());
    EXPECT_EQ(NameOf(tiny->GetTopBottomReference(SIDE_BOTTOM).GetArea()), "GND on Bottom");
}

// Each trace of the net by its length and the area under it, in millimetres, sorted.
std::vector<std::string> StretchesOf(const std::string& net)
{
    std::vector<std::string> stretches;
    for (const ODB_DRCTrace& trace : TracesOf(NetNamed(net)))
        stretches.push_back(Format("%.3f over %s", LengthOf(trace),
                                   NameOf(trace.GetTopBottomReference(SIDE_BOTTOM).GetArea()).c_str()));
    std::ranges::sort(stretches);
    return stretches;
}

// Stretches shorter than the trace is wide go to a neighbour, and which one takes them must not depend on the way
// the board lies or was drawn.
TEST_P(TraceModel, GivesShortStretchesToTheSameNeighbourHoweverTheBoardLies)
{
    const auto overTwoPlanes = [](double vccFrom, double vccTo) {
        return BoardBuilder::TwoLayers()
            .Supply("GND", 0)
            .Supply("VCC", 3.3)
            .Area("GND", "Bottom", Rectangle({0, 0}, {30, 40}))
            .Area("VCC", "Bottom", Rectangle({vccFrom, 0}, {vccTo, 40}));
    };
    struct Case
    {
        const char* name;
        Board board;
        std::vector<std::string> stretches;
    };
    // First case: the gap from 30 to 30.1 and the last 0.1 past 54.9 are both shorter than 0.15,
    // and both go to VCC, giving 30 to 55. Second case: 0.1 of gap, 0.1 of VCC and 0.02 of gap are
    // joined into one stretch of 0.22 over VCC, between 0.3 and 0.28 of GND.
    const std::vector<Case> cases = {
        {"a narrow gap, and a plane that ends just before the trace does",
         overTwoPlanes(30.1, 54.9).Route("S", "Top", {{5, 20}, {55, 20}}),
         {"25.000 over GND on Bottom", "25.000 over VCC on Bottom"}},
        {"three short stretches in a row",
         overTwoPlanes(30.1, 30.2)
             .Area("GND", "Bottom", Rectangle({30.22, 0}, {60, 40}))
             .Route("S", "Top", {{29.7, 20}, {30.5, 20}}),
         {"0.220 over VCC on Bottom", "0.280 over GND on Bottom", "0.300 over GND on Bottom"}},
    };
    for (const auto& [name, board, stretches] : cases)
    {
        SCOPED_TRACE(name);
        Load(board);
        ASSERT_TRUE(Model("S"));
        EXPECT_THAT(StretchesOf("S"), ElementsAreArray(stretches));
    }
}

// A run of traces too short to model takes its references ring by ring from its two ends: each trace from the
// neighbour reached first, so the run is parted in the middle, not carried through from whichever end comes first.
TEST_P(TraceModel, PartsARunOfTracesTooShortToModelBetweenItsNeighbours)
{
    // Four traces of 0.002 mm lie between 25 mm over GND and 0.992 mm over the gap, which ends at
    // x = 31. The first ring settles the outer two, the second the inner two, so each side takes
    // two.
    Load(OverSplit(30, 0).Route("S", "Top",
                                {{5, 20}, {30, 20}, {30.002, 20}, {30.004, 20}, {30.006, 20}, {30.008, 20}, {55, 20}}));
    ASSERT_TRUE(Model("S"));
    EXPECT_THAT(StretchesOf("S"), ElementsAre("0.002 over GND on Bottom", "0.002 over GND on Bottom",
                                              "0.002 over nothing", "0.002 over nothing", "0.992 over nothing",
                                              "24.000 over VCC on Bottom", "25.000 over GND on Bottom"));
}

// More conductors than one edge may hold: the trace runs between three strips on one side and sixteen on the other.
TEST_P(TraceModel, PartsACrowdedEdgeFromTheSideNearerItsTrace)
{
    BoardBuilder builder = OverGround();
    for (int i = 0; i < 16; ++i)
        builder.Area("GND", "Top", Rectangle({21 + 0.35 * i, 0}, {21.2 + 0.35 * i, 40}));
    for (int i = 0; i < 3; ++i)
        builder.Area("GND", "Top", Rectangle({18.8 - 0.35 * i, 0}, {19 - 0.35 * i, 40}));
    Load(builder.Route("S", "Top", {{20, 5}, {20, 35}}));
    ASSERT_TRUE(Model("S"));
    const std::vector<std::string> items = ReferenceItemsOf("S", Placed());
    // Nineteen strips lie on Top, the nearest on either side 1 mm from the trace, and nine must
    // remain as its references. The ground on Bottom is not counted.
    EXPECT_EQ(std::ranges::count_if(items, [](const std::string& item) { return item.starts_with("Top"); }), 9)
        << testing::PrintToString(items);
}

// "turned by -137 and mirrored" becomes TurnedByMinus137AndMirrored.
std::string TestNameOf(const testing::TestParamInfo<NamedPlacement>& info)
{
    // Test names may hold letters and digits but no spaces or signs, and must differ: without
    // Minus, a turn by -137 would be named like one by 137.
    std::string testName;
    bool wordStart = true;
    for (const char c : info.param.name)
    {
        if (c == '-')
            testName += "Minus";
        else if (std::isalnum(static_cast<unsigned char>(c)))
            testName += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = c == ' ';
    }
    return testName;
}

INSTANTIATE_TEST_SUITE_P(, TraceModel, testing::ValuesIn(Placements()), TestNameOf);

TEST(TraceModelStore, CutsAtEdgesUnlessThatIsWithinATraceWidthOfAnEnd)
{
    // The cut at 13 stands. The one at 19.9 would leave 0.1 mm, less than the 0.15 of the trace's
    // width, so that end joins the stretch before it: 3 and 7 mm.
    const LoadedBoard loaded(
        OverGround().Hole(Rectangle({13, 10}, {19.9, 30})).Route("S", "Top", {{10, 20}, {20, 20}}));
    ASSERT_TRUE(Model("S"));
    EXPECT_THAT(LengthsOf("S"), Pointwise(DoubleNear(1e-5), {3.0, 7.0}));
}

// A stretch exactly as long as the trace is wide is not shorter than that, measured from either end, so it keeps a
// trace of its own however the trace runs, and however a turn rounds its ends.
TEST(TraceModelStore, KeepsAStretchAsLongAsTheTraceIsWideWhicheverWayTheTraceRuns)
{
    // The metal starts at x = 1.15, one trace width from the start, so exactly 0.15 mm lies over
    // nothing. A turn rounds the ends to whole units, which can make that come out a hair short.
    const Board board = BoardBuilder::TwoLayers()
                            .Supply("GND", 0)
                            .Area("GND", "Bottom", Rectangle({1 + BoardBuilder::kTraceWidth, 0}, {60, 40}))
                            .Route("S", "Top", {{1, 20}, {55, 20}});
    for (const auto& [name, placement] : Placements())
    {
        SCOPED_TRACE(name);
        const LoadedBoard loaded(placement.Apply(board));
        ASSERT_TRUE(Model("S"));
        EXPECT_THAT(StretchesOf("S"), ElementsAre("0.150 over nothing", "53.850 over GND on Bottom"));
    }
}

TEST(TraceModelStore, ModelsANetOnlyOnce)
{
    const LoadedBoard loaded(OverGround().Route("S", "Top", {{10, 20}, {20, 20}}));
    ASSERT_TRUE(Model("S"));
    // Succeeds again without adding anything: a second copy of the reference to the ground would
    // make the count 2.
    ASSERT_TRUE(Model("S"));
    EXPECT_EQ(ReferencesOf(PathOfNet("S").GetLastTrace()).ToVector().size(), 1U);
}

TEST(TraceModelStore, DoesNotLinkTracesShorterThanTheirDistance)
{
    const LoadedBoard loaded(WithPair(OverGround(), {{10, 20}, {11, 20}}, {{10, 22}, {11, 22}}));
    ASSERT_TRUE(Model("P"));
    EXPECT_FALSE(PathOfNet("P").GetLastTrace().GetDifferentialTrace());
    ExpectTrueReferences(NetNamed("N"));
}

TEST(TraceModelStore, GivesAPairOnlyTheSideStripsWithinAMillimetre)
{
    // The strip's near edge is 1 mm from P and 1.3 from N. P therefore has it besides the ground
    // plane, two references, while N has the plane alone.
    const LoadedBoard loaded(WithPair(OverGround().Area("GND", "Top", Rectangle({0, 21}, {60, 23})),
                                      {{5, 20}, {55, 20}}, {{5, 19.7}, {55, 19.7}}));
    ASSERT_TRUE(Model("P"));
    EXPECT_EQ(ReferencesOf(PathOfNet("P").GetLastTrace()).ToVector().size(), 2U);
    EXPECT_EQ(ReferencesOf(PathOfNet("N").GetLastTrace()).ToVector().size(), 1U);
}

TEST(TraceModelStore, RefusesWhatCannotBeModelled)
{
    const LoadedBoard loaded(OverGround().Pin("U1.1", "S", {5, 5}));
    EXPECT_FALSE(Model("S"));

    // Made before the two calls, as it gathers the assertions they raise: one for the empty net,
    // and none more when CreateTraceModel is called without a net.
    const ExpectedAssertions assertions;
    CDRCTraceModeler modeler(nullptr);
    EXPECT_FALSE(modeler.SetAssociatedNet({}));
    EXPECT_FALSE(modeler.CreateTraceModel());
    EXPECT_THAT(assertions.Messages(), ElementsAre("Invalid associated net!!"));
}

} // namespace
