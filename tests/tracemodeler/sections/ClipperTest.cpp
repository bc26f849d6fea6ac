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

// `from` and `count` points on the way to `to`.
void AddEdge(Points& ring, SYS_Point from, SYS_Point to, int count)
{
    ring.push_back(from);
    for (int i = 1; i <= count; ++i)
        ring.push_back(PointAtParam(from, to, i / (count + 1.0)));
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

// A plane beside a trace near the plane's edge, as on a real board: the plane reaches past the window's far end,
// and on the near side its outline turns back under itself. With the vertices beyond the window left out, the way
// from A to B becomes one edge, which crosses the edge from E to F; what the first side keeps of that turns
// clockwise at its smallest vertex, F.
TEST(Clipper, KeepsInsideAWindowThePartOfAnOutlineThatTurnsBackUnderItself)
{
    const SYS_Point a{99002850, -200999100}, b{183000000, -261566250}, e{267727050, -211463700},
        f{99000000, -214420800};
    const SYS_Point g{80000000, -200999100}, h{80000000, -240000000};
    // Twice as many vertices as the outline puts under one box, so that the way from A to B has a box of its own.
    Points outline{{269500000, -255000000}};
    AddEdge(outline, {267727050, -250536300}, e, 0);
    AddEdge(outline, e, f, 20);
    AddEdge(outline, f, a, 0);
    AddEdge(outline, a, g, 6);
    AddEdge(outline, g, h, 7);
    AddEdge(outline, h, b, 7);
    outline.push_back(b);
    ASSERT_EQ(outline.size(), 48U);

    const cTMClipWindow window(
        {{{238936500, -221208600}, {268936500, -221208600}, {268936500, -220218000}, {238936500, -220218000}}});
    cTMPolygonSet kept;
    ASSERT_TRUE(cTMClipper().ClipPolygonByQuad(cTMOutline(outline), window, kept));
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
