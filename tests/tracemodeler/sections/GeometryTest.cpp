/*
 * Checks the geometry helpers on integer points with results worked out by hand. The cases sit on
 * the borders where behaviour changes: halves in rounding, shared end points, segments of no
 * length, and coordinates near the limit of an int.
 */
#include "tracemodeler/geometry/Bands.h"
#include "tracemodeler/geometry/PolygonSet.h"

#include <gmock/gmock.h>

#include <vector>

using testing::ElementsAre;

TEST(ModelerGeometry, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(ScaleVector({3, -3}, 0.5), (SYS_Point{2, -2}));
    EXPECT_EQ(ScaleVector({1, -1}, 0.49), (SYS_Point{0, 0}));
    // The offset is rounded, not the final coordinate: half of -3 is -1.5, which becomes -2 and
    // gives 8, whereas rounding 8.5 would give 9.
    EXPECT_EQ(PointAtParam({10, 10}, {7, 13}, 0.5), (SYS_Point{8, 12}));
}

TEST(ModelerGeometry, MeasuresFromOneCornerOfTheLargestBoardToTheOther)
{
    // Opposite corners differ by 2,100,000,000 on each axis, just below the int limit of
    // 2,147,483,647. Products of such differences reach 4.41e18 and need wider arithmetic.
    constexpr int kFar = 1'050'000'000;
    const SYS_Point a{-kFar, -kFar};
    const SYS_Point b{kFar, kFar};
    EXPECT_NEAR(DistanceToLine({-kFar, kFar}, a, b), kFar * std::sqrt(2.0), 1);
    EXPECT_EQ(IntersectSegments(a, b, {-kFar, kFar}, {kFar, -kFar}), SYS_Point());
    EXPECT_EQ(SideOfLine({kFar, -kFar}, cTMLine::Through(a, b).PerpendicularAt(1)), SIDE_LEFT);
    // A line through two equal points has no direction, so the distance to the point itself is
    // returned.
    EXPECT_EQ(DistanceToLine({3, 4}, {0, 0}, {0, 0}), 5);
}

TEST(ModelerGeometry, SegmentsIntersectWhereTheyTouchButNotWhereTheyRunTogether)
{
    EXPECT_EQ(IntersectSegments({0, 0}, {10, 0}, {10, 0}, {10, 7}), (SYS_Point{10, 0}));
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {5, 0}, {15, 0}));
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {5, 1}, {5, 7}));
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {11, -1}, {11, 7}));
}

TEST(ModelerGeometry, SegmentsOverlapOnlyAlongAStretch)
{
    EXPECT_TRUE(SegmentsOverlap({{0, 0}, {10, 0}}, {{19, 5}, {9, 5}}));
    EXPECT_FALSE(SegmentsOverlap({{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}));
    // The second projects on the first, but not the first on the second.
    EXPECT_FALSE(SegmentsOverlap({{0, 0}, {10, 0}}, {{4, 20}, {6, 30}}));
}

TEST(ModelerGeometry, WidensASegmentWithoutLengtheningIt)
{
    // The 10 is the reach to each side, not the full width. The segment has length 50, so the
    // sideways step is (8, -6), and its corners lie that far either way from both ends.
    EXPECT_THAT(*SegmentRectangle({{30, 40}, {0, 0}}, 10),
                ElementsAre(SYS_Point{-8, 6}, SYS_Point{8, -6}, SYS_Point{38, 34}, SYS_Point{22, 46}));
    EXPECT_EQ(SegmentBox({{30, 40}, {0, 0}}, 10), (DB_Box{{-8, -6}, {38, 46}}));
    // Without a direction there is nothing to widen, and the box is empty.
    EXPECT_EQ(SegmentBox({{5, 5}, {5, 5}}, 10), DB_Box());
}

TEST(ModelerGeometry, ClipsANeighbourToTheBand)
{
    const cTMSegment axis{{0, 0}, {100, 0}};
    EXPECT_EQ(ClipSegmentToBand(axis, 10, {{0, 0}, {400, 40}}), (cTMSegment{{0, 0}, {100, 10}}));
    // The band has no ends: B stays within 10 of the axis line from x = 100 to 300, and the part
    // past the axis's own end at 100 is kept.
    EXPECT_EQ(ClipSegmentToBand(axis, 10, {{0, -20}, {400, 20}}), (cTMSegment{{100, -10}, {300, 10}}));
    EXPECT_EQ(ClipSegmentToBand(axis, 10, {{0, 10}, {50, 10}}), (cTMSegment{{0, 10}, {50, 10}}));
    // A segment on the band's edge counts as inside, but one that only touches the edge with an
    // end has no stretch to return.
    EXPECT_FALSE(ClipSegmentToBand(axis, 10, {{0, 10}, {50, 11}}));
}

TEST(ModelerGeometry, APolygonSetTurnsItsRingsCounterClockwise)
{
    const std::vector<SYS_Point> clockwise{{5, 5}, {5, 0}, {0, 0}, {0, 5}};
    cTMPolygonSet set;
    set.AddRing(clockwise);
    set.AddRing(std::vector<SYS_Point>{{0, 0}, {2, 0}, {0, 2}});

    ASSERT_EQ(set.GetRingCount(), 2U);
    // Turning a ring reverses its order but keeps its first point in place.
    EXPECT_EQ(set.GetRing(0)[0], clockwise[0]);
    EXPECT_EQ(SignedArea(set.GetRing(0)), 25);
    EXPECT_EQ(SignedArea(set.GetRing(1)), 2);
    EXPECT_TRUE(SamePointSet(set.GetRing(0), clockwise));
}
