#include "tracemodeler/geometry/Clipper.h"

#include <gmock/gmock.h>

#include <numbers>
#include <random>
#include <vector>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace
{

using Points = std::vector<SYS_Point>;

std::vector<double> RingAreas(const cTMPolygonSet& set)
{
    std::vector<double> areas;
    for (std::size_t i = 0; i < set.GetRingCount(); ++i)
        areas.push_back(SignedArea(set.GetRing(i)));
    return areas;
}

struct LineCase
{
    const char* name;
    Points polygon;
    // Of the parts above the x axis.
    std::vector<double> areas;
};

const LineCase kLineCases[] = {
    {"clockwise and wholly kept", {{0, 1}, {0, 5}, {4, 5}, {4, 1}}, {16}},
    {"touching from below", {{0, 0}, {0, -4}, {4, -4}, {4, 0}}, {}},
    {"all on the line", {{0, 0}, {4, 0}, {9, 0}}, {}},
    {"cut through the middle", {{0, -2}, {4, -2}, {4, 2}, {0, 2}}, {8}},
    {"an edge on the line", {{0, -2}, {2, -2}, {2, 0}, {6, 0}, {6, 2}, {0, 2}}, {12}},
    {"falls apart", {{0, -4}, {10, -4}, {10, 2}, {7, 2}, {7, -2}, {2, -2}, {2, 2}, {0, 2}}, {4, 6}},
    {"an arch stays one", {{0, -4}, {2, -4}, {2, 2}, {7, 2}, {7, -4}, {10, -4}, {10, 4}, {0, 4}}, {30}},
    {"a notch that ends on the line", {{0, -2}, {10, -2}, {10, 2}, {4, 0}, {0, 2}}, {4, 6}},
    {"a tip that ends on the line", {{0, -2}, {2, -2}, {2, 2}, {6, 0}, {6, 4}, {0, 4}}, {20}},
    {"a slit without width", {{0, -2}, {10, -2}, {10, 2}, {4, 2}, {4, -1}, {4, 2}, {0, 2}}, {8, 12}},
    // The slanted edge begins before all the others, and meets the line behind two of them.
    {"a long slanted edge over a tooth",
     {{-60, 100}, {50, -10}, {20, -10}, {20, 10}, {10, 10}, {10, -20}, {80, -20}, {80, 100}},
     {100, 9000}},
};

// A star whose rays are of random lengths: simple, and as concave as can be.
Points RandomStar(std::mt19937& random, int count, double radius)
{
    Points star;
    for (int i = 0; i < count; ++i)
    {
        const double angle = 2 * std::numbers::pi * i / count;
        const double length = radius * (0.2 + random() % 800 / 1000.0);
        star.push_back({RoundToInt(length * std::cos(angle)), RoundToInt(length * std::sin(angle))});
    }
    return star;
}

int CountRingsAround(SYS_Point point, const cTMPolygonSet& set)
{
    int count = 0;
    for (std::size_t i = 0; i < set.GetRingCount(); ++i)
        count += SGU::PtInPoly(point, set.GetRing(i)) != SGU::POINT_OUTSIDE;
    return count;
}

// As drawn: a clockwise ring reaches the clipper clockwise.
cTMPolygonSet AsDrawn(const Points& points)
{
    cTMPolygonSet polygon;
    polygon.AddPoints(points);
    polygon.CloseOrientedRing();
    return polygon;
}

} // namespace

TEST(Clipper, KeepsThePartsOnTheLeftOfALine)
{
    for (const auto& [name, points, areas] : kLineCases)
    {
        const cTMPolygonSet polygon = AsDrawn(points);
        cTMPolygonSet kept;
        EXPECT_EQ(cTMClipper().ClipPolygonByLine(polygon, cTMLine::Through({0, 0}, {1, 0}), kept), !areas.empty());
        EXPECT_THAT(RingAreas(kept), UnorderedElementsAreArray(areas)) << name;
    }
}

TEST(Clipper, TurnsAWholeClockwiseRingAboutItsFirstPoint)
{
    cTMPolygonSet kept;
    ASSERT_TRUE(cTMClipper().ClipPolygonByLine(AsDrawn({{0, 1}, {0, 5}, {4, 5}, {4, 1}}),
                                               cTMLine::Through({0, 0}, {1, 0}), kept));
    ASSERT_EQ(kept.GetRingCount(), 1U);
    EXPECT_THAT(kept.GetRing(0), ElementsAre(SYS_Point{0, 1}, SYS_Point{4, 1}, SYS_Point{4, 5}, SYS_Point{0, 5}));
}

// With the vertices beyond the window left out, what the clip works on may cross itself outside the window, where its
// turns tell nothing of its direction. So the clip saw one plane of a real board beside a trace near the plane's edge;
// the plane reached past the window's far end, as the vertex below the window does here.
TEST(Clipper, KeepsInsideAWindowWhatCrossesItselfOutside)
{
    const Points crossed = {{99002850, -200999100},  {183000000, -261566250}, {269500000, -255000000},
                            {267727050, -250536300}, {267727050, -211463700}, {99000000, -214420800}};
    const cTMClipWindow window(
        {{{238936500, -221208600}, {268936500, -221208600}, {268936500, -220218000}, {238936500, -220218000}}});
    cTMPolygonSet kept;
    ASSERT_TRUE(cTMClipper().ClipPolygonByQuad(cTMOutline(crossed), window, kept));
    EXPECT_THAT(RingAreas(kept), ElementsAre(DoubleNear((267727050.0 - 238936500) * (221208600 - 220218000), 1)));
}

TEST(Clipper, KeepsExactlyWhatLiesInBothARaggedOutlineAndARectangle)
{
    constexpr int kRadius = 100'000'000;
    std::mt19937 random(1);
    const auto coordinate = [&] { return static_cast<int>(random() % (2 * kRadius)) - kRadius; };
    cTMClipper clipper;
    for (int round = 0; round < 200; ++round)
    {
        const Points star = RandomStar(random, 5 + 3 * round, kRadius);
        const SYS_Point start{coordinate(), coordinate()};
        const cTMSegment segment{start, start + SYS_Point{coordinate() / 4, coordinate() / 4}};
        cTMPolygonSet kept;
        clipper.ClipPolygonByQuad(cTMOutline(star), cTMClipWindow(*SegmentRectangle(segment, kRadius / 3)), kept);

        for (int sample = 0; sample < 100; ++sample)
        {
            const double along = (random() % 120) / 100.0 - 0.095;
            const double across = coordinate() / 2.0;
            const SYS_Point point = segment.ShiftedLeft(segment.Direction(), across).Line().PointAt(along);
            const bool inRectangle = along > 0 && along < 1 && 3 * std::abs(across) < kRadius;
            const bool inBoth = inRectangle && SGU::PtInPoly(point, star) == SGU::POINT_INSIDE;
            ASSERT_EQ(CountRingsAround(point, kept), inBoth) << "round " << round;
        }
    }
}
