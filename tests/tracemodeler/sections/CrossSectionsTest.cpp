/*
 * Models net A of small boards and compares the cross sections that result, written as text. Each
 * text lists the traces of one section with their ends in millimetres, then the copper strips as a
 * name and the span across the trace. On a board without areas the other layer counts as a solid
 * plane, so a plane strip shows up unless areas are switched off. Once a board has an area, only
 * real copper gives strips. The tests go from cutting and grouping traces, through naming and
 * widening strips, to merging sections that meet end to end.
 */
#include "SectionedNet.h"
#include "tracemodeler/sections/NetCompleter.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

namespace
{

BoardBuilder Trace(const MmPoints& points = {{0, 0}, {10, 0}})
{
    return BoardBuilder::TwoLayers().Path("A", "Top", points);
}

// Keeps the plane strip out of the expected texts, so that they show only how traces are cut and
// grouped.
void NoAreas(cTMContext& context)
{
    context.noAreas = true;
}

struct SectionCase
{
    const char* name;
    Board board;
    SectionedNet::Texts sections;
};

// The same settings hold for each case, and the order of the sections is left open.
void ExpectSections(const std::vector<SectionCase>& cases, const SectionedNet::Settings& settings = {})
{
    for (const auto& [name, board, sections] : cases)
        EXPECT_THAT(SectionedNet(board, "A", settings).Sections(), UnorderedElementsAreArray(sections)) << name;
}

} // namespace

TEST(CrossSections, ChangeWhereANeighbourBeginsOrEnds)
{
    // A is cut where B begins at x = 4, and B where A ends at x = 10; the rest of B still gets
    // sections, though it faces nothing there. The shared neighbour at 0.8 mm is within reach of
    // both A segments, which at 1.6 mm are too far apart to couple directly. Ends at 5 and 5.004
    // give one border halfway, at 5.002, while the traces of B and C keep their own ends.
    ExpectSections(
        {
            {"alone", Trace(), {"A (0, 0)-(10, 0)"}},
            {"a neighbour is modelled whole",
             Trace().Path("B", "Top", {{4, 0.5}, {14, 0.5}, {14, 9}}),
             {"A (0, 0)-(4, 0)", "A (4, 0)-(10, 0) | B (4, 0.5)-(10, 0.5)", "B (10, 0.5)-(14, 0.5)",
              "B (14, 0.5)-(14, 9)"}},
            {"a hairpin couples with itself",
             Trace({{0, 0}, {10, 0}, {10, 0.5}, {6, 0.5}}),
             {"A (0, 0)-(6, 0)", "A (6, 0)-(10, 0) | A (6, 0.5)-(10, 0.5)", "A (10, 0)-(10, 0.5)"}},
            {"a shared neighbour joins two segments",
             Trace().Path("A", "Top", {{0, 1.6}, {10, 1.6}}).Path("B", "Top", {{0, 0.8}, {10, 0.8}}),
             {"A (0, 0)-(10, 0) | A (0, 1.6)-(10, 1.6) | B (0, 0.8)-(10, 0.8)"}},
            {"but not where their stretches of it only touch",
             Trace({{0, 0}, {5, 0}}).Path("A", "Top", {{5, 1.6}, {10, 1.6}}).Path("B", "Top", {{0, 0.8}, {10, 0.8}}),
             {"A (0, 0)-(5, 0) | B (0, 0.8)-(5, 0.8)", "A (5, 1.6)-(10, 1.6) | B (5, 0.8)-(10, 0.8)"}},
            {"ends within a tenth of a mil are one border",
             Trace().Path("B", "Top", {{0.002, 0.5}, {5, 0.5}}).Path("C", "Top", {{5.004, -0.5}, {10, -0.5}}),
             {"A (0, 0)-(5.002, 0) | B (0.002, 0.5)-(5, 0.5)", "A (5.002, 0)-(10, 0) | C (5.004, -0.5)-(10, -0.5)"}},
            {"upright segments that lean either way share an axis",
             Trace({{0, 0}, {0.0001, 10}}).Path("A", "Top", {{0.5, 10}, {0.5001, 0}}),
             {"A (0, 0)-(0, 10) | A (0.5, 10)-(0.5, 0)"}},
        },
        NoAreas);
}

TEST(CrossSections, AGroupThatFansOutIsSplitByDirection)
{
    // Each lies 8 degrees from A, and so 16 from the other.
    const Board board = Trace().Path("B", "Top", {{0, 0.3}, {4, 0.862}}).Path("C", "Top", {{0, -0.3}, {4, -0.862}});
    // With a limit of 10 degrees A may share a section with B or with C, but B and C may not share
    // one with each other.
    const auto settings = [](cTMContext& context) {
        context.noAreas = true;
        context.maxAngle = 10;
    };

    // C stays with A, and B gets a section of its own. The cuts in A lie where the perpendiculars
    // to C at its ends meet A: C falls 0.562 over 4, so its start at 0.3 below A maps to x = 0.3 *
    // 0.562 / 4 = 0.042, and its end to 4 + 0.862 * 0.562 / 4 = 4.121.
    EXPECT_THAT(SectionedNet(board, "A", settings).Sections(),
                UnorderedElementsAre("A (0, 0)-(0.042, 0)", "A (0.042, 0)-(4.121, 0) | C (0, -0.3)-(4, -0.862)",
                                     "A (4.121, 0)-(10, 0)", "B (0, 0.3)-(4, 0.862)"));
}

TEST(CrossSections, HoldTheNearestNeighboursOnly)
{
    BoardBuilder board = Trace();
    for (const auto& [net, y] : {std::pair{"B", 0.9}, {"C", 0.3}, {"D", -0.3}, {"E", -0.6}})
        board.Path(net, "Top", {{0, y}, {10, y}});
    board.Path("F", "Bottom", {{0, 0.05}, {10, 0.05}});
    const auto firstSection = [&](int perSide, int inAll) {
        const auto settings = [&](cTMContext& context) {
            context.noAreas = true;
            context.horizontalNeighbours = perSide;
            context.maxCoupled = inAll;
        };
        std::string nets = SectionedNet(board, "A", settings).Sections().front();
        // Leaves just the net names, which works because they are single capitals and `noAreas`
        // keeps names such as GND out of the text.
        std::erase_if(nets, [](char letter) { return !std::isupper(letter); });
        return nets;
    };

    // One per side keeps C and D, the nearest at 0.3 mm either way. F is on the other layer and
    // does not use up a place.
    EXPECT_EQ(firstSection(1, 25), "ACDF");
    // Two per side would admit B, C, D and E, but the total of 3 drops B, the farthest at 0.9 mm.
    // F again comes on top.
    EXPECT_EQ(firstSection(2, 3), "ACDEF");
    // A total below the count per side does not cut it down: with 5 per side, a total of 3 still
    // leaves all four neighbours on A's layer.
    EXPECT_EQ(firstSection(5, 3), "ABCDEF");
}

TEST(CrossSections, MergeTheStripsOfALayerUnderTheNameOfTheAreaUnderTheTrace)
{
    const auto twoAreas = [](double gap) {
        return Trace()
            .Area("VCC", "Bottom", Rectangle({-5, 0.2 + gap}, {15, 9}))
            .Area("GND", "Bottom", Rectangle({-5, -0.2}, {15, 0.2}));
    };
    // A mil is 0.0254 mm, so a gap of 0.025 closes and one of 0.026 stays open. The merged strip
    // is called GND, although VCC is the wider part, because GND lies under the trace. Strips end
    // 2 mm from the trace even where the copper runs on; for a pair that is counted from the outer
    // traces, hence -2 to 0.4 + 2 = 2.4.
    ExpectSections({
        {"a gap under a mil", twoAreas(0.025), {"A (0, 0)-(10, 0) | GND [-0.2, 2]"}},
        {"a wider gap", twoAreas(0.026), {"A (0, 0)-(10, 0) | GND [-0.2, 0.2] | VCC [0.226, 2]"}},
        // The band takes both areas beside the trace, whichever the board lists first.
        {"beside the trace, the nearer names the band",
         Trace()
             .Area("VCC", "Bottom", Rectangle({-5, 0.3}, {15, 0.5}))
             .Area("GND", "Bottom", Rectangle({-5, 0.525}, {15, 9})),
         {"A (0, 0)-(10, 0) | VCC [0.3, 2]"}},
        {"listed the other way round",
         Trace()
             .Area("GND", "Bottom", Rectangle({-5, 0.525}, {15, 9}))
             .Area("VCC", "Bottom", Rectangle({-5, 0.3}, {15, 0.5})),
         {"A (0, 0)-(10, 0) | VCC [0.3, 2]"}},
        {"the strips of a pair",
         Trace().Path("B", "Top", {{0, 0.4}, {10, 0.4}}).Pair("A", "B"),
         {"A (0, 0)-(10, 0) | B (0, 0.4)-(10, 0.4) | plane [-2, 2.4]"}},
    });
}

TEST(CrossSections, TellForEachTraceOfAPairWhatLiesUnderIt)
{
    const auto pair = [] { return Trace().Path("B", "Top", {{0, 1}, {10, 1}}).Pair("A", "B"); };
    const std::string traces = "A (0, 0)-(10, 0) | B (0, 1)-(10, 1)";
    // The slot from 0.8 to 1.2 lies under B alone, yet it splits the strip for both. In the second
    // case the gap of 0.02 mm is under a mil and would close for a single trace, but each area
    // lies under a trace of its own, so both names stay.
    ExpectSections({
        {"a slot under one",
         pair().Area("GND", "Bottom", Rectangle({-9, -9}, {19, 9}), {Rectangle({-1, 0.8}, {11, 1.2})}),
         {traces + " | GND [-2, 0.8] | GND [1.2, 3]"}},
        {"an area under each",
         pair()
             .Area("GND", "Bottom", Rectangle({-9, -9}, {19, 0.49}))
             .Area("VCC", "Bottom", Rectangle({-9, 0.51}, {19, 9})),
         {traces + " | GND [-2, 0.49] | VCC [0.51, 3]"}},
    });
}

TEST(CrossSections, AStripTooShortForASectionDoesNotRunOn)
{
    // The area covers only 0.004 mm of the trace. It still leaves a border at its middle, x = 5,
    // but neither side may take over its strip, since there is no copper along the rest of them.
    const Board board = Trace().Area("GND", "Bottom", Rectangle({4.998, -9}, {5.002, 9}));

    EXPECT_THAT(SectionedNet(board, "A").Sections(), ElementsAre("A (0, 0)-(5, 0)", "A (5, 0)-(10, 0)"));
}

TEST(CrossSections, GapsInANeighbourGetSectionsOfTheirOwn)
{
    const auto gapsOf = [](const std::vector<cTMSegment>& pieces) {
        cTMContext context;
        cTMSegmentRef(context).Add({.points = {{0, 0}, {100, 0}}});
        FillSectionGaps(context, 0, pieces);
        std::vector<std::pair<int, int>> gaps;
        for (const cTMLinkData& link : context.links)
            gaps.emplace_back(link.points.start.x, link.points.end.x);
        return gaps;
    };

    EXPECT_THAT(gapsOf({}), ElementsAre(std::pair{0, 100}));
    // The pieces come out of order and one runs backwards. They cover 20..60 and 70..100, which
    // leaves 0..20 and 60..70, and no empty gap after the last piece.
    EXPECT_THAT(gapsOf({{{70, 0}, {100, 0}}, {{60, 0}, {20, 0}}}), ElementsAre(std::pair{0, 20}, std::pair{60, 70}));
}

TEST(ShortSections, FallApartAndKeepTheirStrips)
{
    const auto shortTrace = [] { return Trace({{0, 0}, {0.2, 0}}); };
    const auto over = [&](double low, double high) {
        return shortTrace().Area("GND", "Bottom", Rectangle({-5, low}, {5, high}));
    };
    // The copper from -0.4 to 9 is first cut to -0.4..2, with its middle at 0.8, and then widened
    // to 4 mm about that middle, which gives -1.2..2.8. When A and B fall apart, the plane stays
    // with A and B is left without a strip.
    ExpectSections({
        {"a neighbour takes no strip along",
         shortTrace().Path("B", "Top", {{0, 0.5}, {0.2, 0.5}}),
         {"A (0, 0)-(0.2, 0) | plane [-2, 2]", "B (0, 0.5)-(0.2, 0.5)"}},
        {"a wide strip is widened about its middle", over(-0.4, 9), {"A (0, 0)-(0.2, 0) | GND [-1.2, 2.8]"}},
        {"a narrow one stays as it is", over(-0.4, 0.6), {"A (0, 0)-(0.2, 0) | GND [-0.4, 0.6]"}},
        {"so does one beside the piece", over(0.4, 9), {"A (0, 0)-(0.2, 0) | GND [0.4, 2]"}},
    });
}

TEST(ShortSections, LeaveTheStripsOfOtherSectionsAsTheyAre)
{
    const Board board =
        Trace().Area("GND", "Bottom", Rectangle({-5, -1}, {15, 1.5})).Area("VCC", "Top", Rectangle({9.9, 1}, {15, 2}));

    // Only the last 0.1 mm, where VCC begins beside the trace, is short. Its GND strip grows from
    // -1..1.5 to 4 mm about the middle 0.25, so to -1.75..2.25, while the long section keeps the
    // strip as cut.
    EXPECT_THAT(SectionedNet(board, "A").Sections(),
                UnorderedElementsAre("A (0, 0)-(9.9, 0) | GND [-1, 1.5]",
                                     "A (9.9, 0)-(10, 0) | VCC [1, 2] | GND [-1.75, 2.25]"));
}

TEST(AdjacentLines, AreMergedWhereTwoMatchingSectionsMeet)
{
    // The second path is drawn towards the first, so merging has to join segments that run in
    // opposite directions.
    const auto broken = [] { return Trace({{0, 0}, {4, 0}}).Path("A", "Top", {{10, 0}, {7, 0}, {4, 0}}); };
    const std::string plane = " | plane [-2, 2]";
    // The joint at x = 4 is the one that must hold. The one at x = 7 in `broken` has nothing to
    // stop it and merges, so the second text runs from 4 to 10 in one piece.
    const SectionedNet::Texts apart{"A (0, 0)-(4, 0)" + plane, "A (4, 0)-(10, 0)" + plane};
    ExpectSections(
        {
            {"in a row", broken(), {"A (0, 0)-(10, 0)" + plane}},
            {"at a via", broken().Via("A", {4, 0}), apart},
            {"of two widths", Trace({{0, 0}, {4, 0}}).Path("A", "Top", {{4, 0}, {10, 0}}, 0.2), apart},
            {"at a branch",
             broken().Path("A", "Top", {{4, 0}, {4, 5}}),
             {apart[0], apart[1], "A (4, 0)-(4, 5)" + plane}},
            {"with a piece too short for strips",
             Trace({{0, 0}, {10, 0}, {10.001, 0}}).Area("GND", "Bottom", Rectangle({20, 20}, {21, 21})),
             {"A (0, 0)-(10.001, 0)"}},
            {"two traces at once",
             Trace({{0, 0}, {4, 0}, {10, 0}}).Path("B", "Top", {{0, 0.5}, {10, 0.5}}),
             {"A (0, 0)-(10, 0) | B (0, 0.5)-(10, 0.5)" + plane}},
            {"over strips of unlike widths",
             broken().Area("GND", "Bottom", {{-5, -1}, {15, -1}, {15, 1.5}, {4, 1.5}, {4, 1}, {-5, 1}}),
             {"A (0, 0)-(4, 0) | GND [-1, 1]", "A (4, 0)-(10, 0) | GND [-1, 1.5]"}},
        },
        [](cTMContext& context) { context.mergeAdjacent = true; });
}

TEST(AdjacentLines, AddUpTheirLengthsAndKeepTheStripsOfTheLongerOne)
{
    // The last piece, 0.001 mm long, is too short to have strips. Taking the strips from it
    // instead of from the longer section would lose the plane.
    SectionedNet net(Trace({{0, 0}, {4, 0}, {10, 0}, {10.001, 0}}), "A",
                     [](cTMContext& context) { context.mergeAdjacent = true; });

    EXPECT_THAT(net.Sections(), ElementsAre("A (0, 0)-(10.001, 0) | plane [-2, 2]"));
    cTMSectionRef section(net.context);
    // The cursor stands on no section until Next() succeeds, so the length may be read only after
    // it.
    ASSERT_TRUE(section.Next());
    // The length is in metres: 4 + 6 + 0.001 mm make 0.010001. The tolerance is a thousandth of
    // what the short piece adds, so leaving that piece out would show.
    EXPECT_NEAR(section.GetLength(), 0.010001, 1e-9);
}
