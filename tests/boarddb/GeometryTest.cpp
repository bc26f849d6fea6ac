/*
 * Checks the geometry queries on area shapes: whether a point is on copper, where a segment
 * crosses an edge, and what the convex hull of some points is. Most cases run on one small plane
 * with a notch and two holes, loaded under several placements, with points and shape moved alike
 * so that the answers stay the same. A large generated shape is compared with a plain count over
 * its contours instead.
 */
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

#include <random>

using namespace testing;
using CAreaProcessorEx::IsPointInsideGroup;

namespace
{

// Only placements that keep every point on the grid, since the cases run along edges and through vertices.
const Placement kPlacements[] = {{}, {.mirrored = true}, {.degrees = 90, .reversed = true}, {false, 180, {690, -690}}};

// A notch comes down from the top edge; there is a square hole and a diamond-shaped one.
Board Plane()
{
    // The corner {40, 20} is given twice on purpose of the cases below: the loaded outline must
    // have 8 vertices, not 9.
    return BoardBuilder::TwoLayers().Area(
        "GND", "Bottom", {{0, 0}, {40, 0}, {40, 20}, {40, 20}, {34, 20}, {34, 10}, {30, 10}, {30, 20}, {0, 20}},
        {Rectangle({4, 4}, {8, 8}), {{16, 4}, {18, 6}, {16, 8}, {14, 6}}});
}

const DB_GeomGroup& Ground()
{
    return AreaOfNet("GND").GetGeometry();
}

TEST(Geometry, APointOnOrNearAnEdgeIsInside)
{
    const SYS_Point rim = MmPoint{4, 6};
    // Edges have a tolerance of a few database units: 3 units into the hole still count as copper
    // and 9 do not. {17, 7} lies on a slanted edge of the diamond, while {14.5, 7.5} is within its
    // bounding box but outside it, hence on copper. {-1, 20} is level with the top edge, which
    // must not confuse the count.
    const std::pair<SYS_Point, bool> cases[] = {
        {MmPoint{2, 2}, true},         {MmPoint{6, 6}, false},         {MmPoint{32, 15}, false},
        {MmPoint{2, 10}, true},        {MmPoint{-1, 20}, false},       {MmPoint{40, 20}, true},
        {rim + SYS_Point{3, 0}, true}, {rim + SYS_Point{9, 0}, false}, {SYS_Point{-2, -2}, true},
        {SYS_Point{-9, Mm(5)}, false}, {MmPoint{17, 7}, true},         {MmPoint{14.5, 7.5}, true}};
    for (const Placement& placement : kPlacements)
    {
        const LoadedBoard loaded(placement.Apply(Plane()));
        for (const auto& [point, inside] : cases)
            EXPECT_EQ(IsPointInsideGroup(placement.Apply(point), Ground()), inside) << point.x << ", " << point.y;
    }
}

TEST(Geometry, ASegmentCrossesWhereItLeavesOrEntersTheCopper)
{
    const struct
    {
        const char* name;
        SYS_Point from, to;
        // Crossings as fractions of the way. From x = 2 to 12 the hole from 4 to 8 gives 0.2 and
        // 0.6. A vertex passed through counts once although two edges meet there, and one merely
        // grazed does not count.
        std::vector<double> places;
    } cases[] = {
        {"on copper", MmPoint{1, 1}, MmPoint{39, 2}, {}},
        {"over a hole", MmPoint{2, 6}, MmPoint{12, 6}, {0.2, 0.6}},
        {"through two vertices", MmPoint{12, 6}, MmPoint{22, 6}, {0.2, 0.6}},
        {"along a hole's edge and grazing a vertex", MmPoint{2, 8}, MmPoint{22, 8}, {}},
        {"along the outline and over the notch", MmPoint{28, 20}, MmPoint{38, 20}, {0.2, 0.6}},
        {"along the notch's floor", MmPoint{28, 10}, MmPoint{38, 10}, {}},
        {"from a rim onto the copper", SYS_Point{Mm(8) - 2, Mm(6)}, MmPoint{12, 6}, {}},
        {"from a rim over the hole", SYS_Point{Mm(4) + 2, Mm(6)}, MmPoint{12, 6}, {0, 0.5}},
        {"from rim to rim", MmPoint{14, 6}, MmPoint{18, 6}, {0, 1}},
        {"from a corner past the copper", SYS_Point{Mm(30) + 1, Mm(20) + 1}, MmPoint{38, 12}, {0, 0.5}},
        {"of no length", MmPoint{4, 6}, MmPoint{4, 6}, {}},
    };
    for (const Placement& placement : kPlacements)
    {
        const LoadedBoard loaded(placement.Apply(Plane()));
        for (const auto& [name, from, to, places] : cases)
        {
            std::vector<double> forward, backward;
            for (const CrossRef& crossing : GetIntersections(placement.Apply(from), placement.Apply(to), Ground()))
                forward.push_back(crossing.segmentPos);
            // The way back must give the same crossings, so each is turned into 1 - position and
            // put in front, which restores the forward order.
            for (const CrossRef& crossing : GetIntersections(placement.Apply(to), placement.Apply(from), Ground()))
                backward.insert(backward.begin(), 1 - crossing.segmentPos);
            EXPECT_THAT(forward, Pointwise(DoubleNear(1e-5), places)) << name;
            EXPECT_THAT(backward, Pointwise(DoubleNear(1e-5), places)) << name;
        }
    }
}

// The segment enters the outline's bottom edge, 40 long, at x = 5, which is 5 / 40 = 0.125 along
// it. It then enters the hole through the edge from x = 4 to 8, at (5 - 4) / 4 = 0.25. The flag
// 0x40 marks the hole's contour.
TEST(Geometry, ACrossingNamesItsContourAndEdge)
{
    const LoadedBoard loaded(Plane());
    const std::vector<CrossRef> crossings = GetIntersections(MmPoint{5, -1}, MmPoint{5, 6}, Ground());

    ASSERT_THAT(crossings, SizeIs(2));
    EXPECT_EQ(crossings[0].contour->flags, 0);
    EXPECT_THAT(crossings[0].contour->vertices, SizeIs(8));
    EXPECT_DOUBLE_EQ(crossings[0].contourPos, 0.125);
    EXPECT_EQ(crossings[1].contour->flags, 0x40);
    EXPECT_DOUBLE_EQ(crossings[1].contourPos, 0.25);
}

TEST(Geometry, TheIndexOfALargeShapeMissesNothing)
{
    std::mt19937 random(1);
    MmPoints outline = Circle({0, 0}, 1390, 3000);
    // Pulling in every other vertex turns the circle into thousands of long, thin spikes.
    for (std::size_t i = 0; i < outline.size(); i += 2)
        outline[i] = {outline[i].x * 0.7, outline[i].y * 0.7};
    BoardBuilder builder = BoardBuilder::TwoLayers().Area("GND", "Bottom", outline);
    for (int x = -300; x <= 300; x += 60)
        for (int y = -300; y <= 300; y += 60)
            builder.Hole(Circle({1.0 * x, 1.0 * y}, 50));
    const LoadedBoard loaded(builder);

    const auto coordinate = [&] { return static_cast<int>(random() % Mm(1400)) - Mm(700); };
    // This corner lies outside the shape, which is why wasInside starts as false.
    SYS_Point previous{Mm(700), Mm(700)};
    bool wasInside = false;
    for (int i = 0; i < 300; ++i)
    {
        const SYS_Point point{coordinate(), coordinate()};
        bool inside = false;
        // The reference answer tests each contour in turn without the index: a point is on copper
        // if it is inside an odd number of them. In the same way, a segment has an odd number of
        // crossings exactly if one of its ends is on copper.
        for (const DBD_GeomHdr& contour : GetContours(Ground()))
            inside ^= SGU::PtInPoly(point, contour.vertices) == SGU::POINT_INSIDE;
        ASSERT_EQ(IsPointInsideGroup(point, Ground()), inside);
        ASSERT_EQ(GetIntersections(previous, point, Ground()).size() % 2 == 1, inside != wasInside);
        previous = point;
        wasInside = inside;
    }
}

TEST(Geometry, TheHullHoldsTheOuterVerticesOnItsBoundary)
{
    const std::vector<SYS_Point> notched = {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {5, 4}, {3, 9}, {0, 9}};
    const std::vector<SYS_Point> hull = SGU::GetConvexContour(notched);

    // {6, 9} and {3, 9} lie on the straight top edge and are left out, though they still count as
    // on the boundary. Points all on one line have no hull.
    EXPECT_THAT(hull, ElementsAre(SYS_Point{0, 0}, SYS_Point{9, 0}, SYS_Point{9, 9}, SYS_Point{0, 9}));
    EXPECT_EQ(SGU::PtInPoly({6, 9}, hull), SGU::POINT_ON_BOUNDARY);
    EXPECT_EQ(SGU::PtInPoly({5, 4}, hull), SGU::POINT_INSIDE);
    EXPECT_EQ(SGU::PtInPoly({10, 9}, hull), SGU::POINT_OUTSIDE);
    EXPECT_THAT(SGU::GetConvexContour(std::vector<SYS_Point>{{0, 0}, {1, 1}, {5, 5}}), IsEmpty());
}

} // namespace
