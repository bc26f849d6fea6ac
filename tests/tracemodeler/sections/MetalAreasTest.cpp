#include "SectionedNet.h"
#include "tracemodeler/areas/QuadMerger.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

namespace
{

BoardBuilder Trace(double length = 10)
{
    return BoardBuilder::TwoLayers().Path("A", "Top", {{0, 0}, {length, 0}});
}

BoardBuilder TraceOverGround(double length = 10)
{
    return Trace(length).Area("GND", "Bottom", Rectangle({-20, -20}, {30, 20}));
}

struct StripCase
{
    const char* name;
    BoardBuilder board;
    SectionedNet::Texts strips;
};

std::vector<StripCase> StripCases()
{
    return {
        {"a plane without areas", Trace(), {"plane L1 0..1 [-2, 2]"}},
        {"solid copper", TraceOverGround(), {"GND L1 0..1 [-2, 2]"}},
        {"solid copper under a short segment", TraceOverGround(0.02), {"GND L1 0..1 [-2, 2]"}},
        {"a segment under a tenth of a mil", TraceOverGround(0.002), {}},
        {"copper to one side", Trace().Area("GND", "Bottom", Rectangle({2, 1}, {20, 1.3})), {"GND L1 0.2..1 [1, 1.3]"}},
        {"copper narrower than the trace, up to its centre line",
         Trace().Area("GND", "Bottom", Rectangle({-5, 0}, {15, 0.1})),
         {"GND L1 0..1 [0, 0.1]"}},
        {"a sliver", Trace().Area("GND", "Bottom", Rectangle({-5, 1}, {15, 1.002})), {}},
        {"a split at 45 degrees",
         Trace()
             .Area("GND", "Bottom", {{-20, -10}, {-6, -10}, {14, 10}, {-20, 10}})
             .Area("VCC", "Bottom", {{-5, -10}, {30, -10}, {30, 10}, {15, 10}}),
         {"GND L1 0..0.4 [-1.5, 2]", "GND L1 0.4..0.6 [1, 2]", "VCC L1 0.3..0.5 [-2, -1]", "VCC L1 0.5..1 [-2, 1.6]"}},
        {"a hole under the trace",
         TraceOverGround().Hole(Rectangle({4, -0.5}, {6, 1})),
         {"GND L1 0..0.4 [-2, 2]", "GND L1 0.4..0.6 [1, 2]", "GND L1 0.4..0.6 [-2, -0.5]", "GND L1 0.6..1 [-2, 2]"}},
        {"a row of holes under the trace",
         TraceOverGround()
             .Hole(Rectangle({2, -0.5}, {3, 1}))
             .Hole(Rectangle({5, -0.5}, {6, 1}))
             .Hole(Rectangle({7, -1}, {8, 0.5})),
         {"GND L1 0..0.2 [-2, 2]", "GND L1 0.2..0.3 [1, 2]", "GND L1 0.2..0.3 [-2, -0.5]", "GND L1 0.3..0.5 [-2, 2]",
          "GND L1 0.5..0.6 [1, 2]", "GND L1 0.5..0.6 [-2, -0.5]", "GND L1 0.6..0.7 [-2, 2]", "GND L1 0.7..0.8 [0.5, 2]",
          "GND L1 0.7..0.8 [-2, -1]", "GND L1 0.8..1 [-2, 2]"}},
        {"a hole beside the trace", TraceOverGround().Hole(Rectangle({0, 0.5}, {5, 1.5})), {"GND L1 0..1 [-2, 1.5]"}},
        {"an island with a hole, in a hole",
         Trace()
             .Area("VCC", "Bottom", Rectangle({3, -5}, {7, 5}), {Rectangle({4, -4}, {5, 4})})
             .Area("GND", "Bottom", Rectangle({-20, -20}, {30, 20}), {Rectangle({2, -6}, {8, 6})}),
         {"GND L1 0..0.2 [-2, 2]", "VCC L1 0.3..0.4 [-2, 2]", "VCC L1 0.5..0.7 [-2, 2]", "GND L1 0.8..1 [-2, 2]"}},
        {"a pour on the trace's layer",
         TraceOverGround().Area("VCC", "Top", Rectangle({-5, -9}, {15, 9}), {Rectangle({-1, -0.3}, {11, 0.3})}),
         {"VCC L0 0..1 [0.3, 2]", "VCC L0 0..1 [-2, -0.3]", "GND L1 0..1 [-2, 2]"}},
    };
}

// The strips of a net's only segment, from the start of its path as drawn and with offsets to its left, whichever
// end the model put first.
SectionedNet::Texts StripsAlongThePath(const Board& board, const Placement& placement)
{
    SectionedNet net(placement.Apply(board), "A");
    const cTMSegmentRef segment(net.context, 0);
    const bool backwards = segment.GetStart() != placement.Apply(board.paths.front().points.front());
    const double left = backwards == placement.mirrored ? 1 : -1;
    const auto number = [](double value) { return Format("%g", RoundToInt(value * 1000) / 1000.0); };
    SectionedNet::Texts texts;
    for (cTMStripRef strip(net.context); segment.NextStrip(strip);)
    {
        const cTMRange range =
            backwards ? cTMRange{1 - strip.GetEnd(), 1 - strip.GetStart()} : cTMRange{strip.GetStart(), strip.GetEnd()};
        const double centre = left * strip.GetOffset();
        const double half = strip.GetWidth() / 2.0;
        texts.push_back(Format("L%d ", strip.GetLayer()) + number(range.start) + ".." + number(range.end) + " [" +
                        number((centre - half) / Mm(1)) + ", " + number((centre + half) / Mm(1)) + "]");
    }
    return texts;
}

} // namespace

TEST(MetalAreas, BecomeTheSameStripsHoweverTheBoardIsTurned)
{
    for (const auto& [name, board, strips] : StripCases())
    {
        for (int degrees = -84; degrees <= 90; degrees += 6)
        {
            const Placement placement{.degrees = 1.0 * degrees, .offset = {600 + 0.37 * degrees, -650}};
            ASSERT_THAT(SectionedNet(placement.Apply(board), "A").Strips(), UnorderedElementsAreArray(strips))
                << name << ", turned by " << degrees;
        }
    }
}

// Enough holes that the strips they leave are many.
TEST(MetalAreas, ARowOfManyHolesLeavesTheStripsAroundEach)
{
    constexpr int kHoles = 39;
    BoardBuilder board = TraceOverGround(20);
    SectionedNet::Texts strips;
    const auto range = [](double start, double end) { return Format("GND L1 %g..%g ", start, end); };
    for (int hole = 0; hole < kHoles; ++hole)
    {
        board.Hole(Rectangle({0.5 * hole + 0.2, -0.5}, {0.5 * hole + 0.3, 1}));
        const double start = 0.025 * hole + 0.01;
        strips.push_back(range(hole == 0 ? 0 : start - 0.02, start) + "[-2, 2]");
        strips.push_back(range(start, start + 0.005) + "[1, 2]");
        strips.push_back(range(start, start + 0.005) + "[-2, -0.5]");
    }
    strips.push_back(range(0.025 * kHoles - 0.01, 1) + "[-2, 2]");

    for (const double degrees : {0.0, 30.0})
        EXPECT_THAT(SectionedNet(Placement{.degrees = degrees}.Apply(board), "A").Strips(),
                    UnorderedElementsAreArray(strips))
            << "turned by " << degrees;
}

// One hole borders on the trace in its middle and reaches back along its left side, away from it. The part away
// from it narrows only the strip beside it, from whichever end of the segment the hole's pieces are met.
TEST(MetalAreas, AHoleNarrowsOnlyTheStripBesideIt)
{
    const Board board = TraceOverGround().Hole({{4, -0.5}, {6, -0.5}, {6, 1.7}, {0.5, 1.7}, {0.5, 1.2}, {4, 1.2}});
    for (const auto& [way, placement] : Placements())
    {
        EXPECT_THAT(StripsAlongThePath(board, placement),
                    UnorderedElementsAre("L1 0..0.4 [-2, 1.563]", "L1 0.4..0.6 [1.7, 2]", "L1 0.4..0.6 [-2, -0.5]",
                                         "L1 0.6..1 [-2, 2]"))
            << way;
    }
}

// Where the trace runs into a notch, the plane's edge crosses it, and the notch's corner lies on the cut there or
// within a unit of it. Turned, the cut leaves beside the notch's edge a sliver that reaches back to the trace, or that
// crosses itself where its rounded points meet; the strip beyond the cut is still the copper beyond the notch.
TEST(MetalAreas, ASliverBesideANotchLeavesTheStripBeyondIt)
{
    constexpr double kUnit = kMillimetersPerMeter / kUnitsPerMeter;
    for (const double past : {0.0, kUnit, -kUnit})
    {
        const Board board =
            Trace().Area("GND", "Bottom", {{-20, -20}, {30, -20}, {30, -1.5}, {4 + past, -1.5}, {4, 20}, {-20, 20}});
        for (int degrees = -180; degrees < 180; ++degrees)
        {
            for (const bool mirrored : {false, true})
            {
                for (const bool reversed : {false, true})
                {
                    const Placement placement{.mirrored = mirrored,
                                              .degrees = 1.0 * degrees,
                                              .offset = {0.37 * degrees, -650},
                                              .reversed = reversed};
                    ASSERT_THAT(StripsAlongThePath(board, placement),
                                UnorderedElementsAre("L1 0..0.4 [-2, 2]", "L1 0.4..1 [-2, -1.5]"))
                        << "corner " << past / kUnit << " past the cut, mirrored " << mirrored << ", reversed "
                        << reversed << ", turned by " << degrees;
                }
            }
        }
    }
}

TEST(MetalAreas, AreLoadedWithinTheLayerRangeAndOnlyWhenEnabled)
{
    const Board board = BoardBuilder::FourLayers()
                            .Path("A", "Top", {{0, 0}, {10, 0}})
                            .Area("GND", "Ground", Rectangle({-20, -20}, {30, 20}))
                            .Area("VCC", "Bottom", Rectangle({-20, -20}, {30, 20}));

    EXPECT_THAT(SectionedNet(board, "A").Strips(),
                ElementsAre("plane L2 0..1 [-2, 2]", "GND L1 0..1 [-2, 2]", "VCC L3 0..1 [-2, 2]"));
    EXPECT_THAT(SectionedNet(board, "A", [](cTMContext& context) { context.verticalLayers = 1; }).Strips(),
                ElementsAre("GND L1 0..1 [-2, 2]"));
    EXPECT_THAT(SectionedNet(board, "A", [](cTMContext& context) { context.noAreas = true; }).Strips(), IsEmpty());
}

TEST(MetalAreas, AMergedStripIsNamedAfterTheAreaUnderTheTrace)
{
    constexpr int kUnder = 7;
    std::vector<cQuad> quads{{kUnder, 1, 4000, 2000}, {8, 1, 2000, -1050}};
    std::vector<cTMStripData> strips;
    cTMQuadMerger(100).Merge(quads, 1e6, strips);

    ASSERT_EQ(strips.size(), 1U);
    EXPECT_EQ(strips[0].area, kUnder);
    EXPECT_EQ(strips[0].width, 6000);
}

// Candidates that adjoin through a third are one strip, and the strips keep the order of their first candidates.
TEST(MetalAreas, CandidatesThatAdjoinThroughAnotherMerge)
{
    // On a segment of 1e6 units, ends less than 1e-4 apart are within 100 units. The fourth lies between the first
    // and the third, which lie too far apart to adjoin themselves.
    std::vector<cQuad> quads{{1, 1, 2000, 2000, {0, 0.5}},
                             {2, 1, 2000, -6000, {0.3, 1}},
                             {3, 1, 2000, 2000, {0.00012, 0.50012}},
                             {4, 1, 2000, 2000, {0.00006, 0.50006}},
                             {5, 1, 2000, -6000, {0.3, 1}}};
    std::vector<cTMStripData> strips;
    cTMQuadMerger(100).Merge(quads, 1e6, strips);

    ASSERT_EQ(strips.size(), 2U);
    EXPECT_EQ(strips[0].area, 4);
    EXPECT_EQ(strips[0].range, (cTMRange{0, 0.50012}));
    EXPECT_EQ(strips[1].area, 5);
}

TEST(MetalAreas, APieceWithRoundedCornersStillBordersOnTheSegment)
{
    // The far corners stick out at both ends, and the near ones have ended up across the line.
    const std::vector<SYS_Point> piece{{1, -2}, {9999, -2}, {10002, 998}, {-2, 998}};
    const cQuad quad = CreateQuad(cQuadFrame({{0, 0}, {10000, 0}}), piece, SIDE_LEFT);

    EXPECT_EQ(quad.range, (cTMRange{0, 1}));
    EXPECT_EQ(quad.width, 1000);
    EXPECT_EQ(quad.offset, 500);
}

TEST(MetalAreas, APieceWithoutPointsIsRefused)
{
    EXPECT_THAT(
        [] {
            CreateQuad(cQuadFrame({{0, 0}, {10, 0}}), {}, SIDE_LEFT);
        },
        testing::ThrowsMessage<cQuadException>("MetalAreasLoader::CreateQuad: invalid polygon data"));
}

// A net of many segments has its strips made on several threads; each segment's are the same as when it is a net
// of its own.
TEST(MetalAreas, ASegmentOfALongNetHasTheStripsItHasAlone)
{
    constexpr int kSegments = 300;
    const auto withGround = [](BoardBuilder board) {
        board.Area("GND", "Bottom", Rectangle({-20, -20}, {170, 20}));
        for (int hole = 0; hole < 50; ++hole)
            board.Hole(Rectangle({3.0 * hole + 0.4, -0.5 - 0.1 * (hole % 4)}, {3.0 * hole + 1.1, 0.8}));
        return board;
    };
    MmPoints zigzag;
    for (int point = 0; point <= kSegments; ++point)
        zigzag.push_back({0.5 * point, 0.3 * (point % 2)});
    SectionedNet net(withGround(BoardBuilder::TwoLayers().Path("A", "Top", zigzag)), "A");
    ASSERT_EQ(net.context.ownSegmentCount, kSegments);

    for (const int segment : {0, 1, 77, 150, 151, 299})
    {
        SectionedNet alone(
            withGround(BoardBuilder::TwoLayers().Path("A", "Top", {zigzag[segment], zigzag[segment + 1]})), "A");
        const cTMSegment points = alone.context.segments[0].points;
        const auto same = std::ranges::find_if(net.context.segments, [&](const auto& s) { return s.points == points; });
        ASSERT_NE(same, net.context.segments.end()) << segment;
        EXPECT_THAT(net.Strips(static_cast<int>(same - net.context.segments.begin())),
                    UnorderedElementsAreArray(alone.Strips()))
            << segment;
    }
}
