/*
 * Checks how far a way between two points of an area must leave the straight line to stay on the
 * copper. Each outline is tried from each of its corners and in both directions, since neither may
 * change the result.
 */
#include "verify/geometry/StraightWay.h"

#include "RuleRun.h"
#include "support/LoadedBoard.h"

#include <algorithm>

namespace
{

struct Case
{
    const char* name;
    MmPoints outline;
    std::vector<MmPoints> holes;
    // Of the way from (5, 20) to (55, 20).
    double detour;
};

// The detour is the largest single deviation, not the sum. With two holes the circle asks for 2
// and the rectangle, from 5 to 26, for 6 above or 15 below, so the result is 6. The tooth rises
// from the notch across the way, but the floor at 17 still decides: 20 - 17 = 3.
const Case kCases[] = {
    {"a hole is passed on its nearer side", Rectangle({0, 0}, {60, 40}), {Rectangle({20, 17}, {22, 30})}, 3},
    {"the worse of two holes", Rectangle({0, 0}, {60, 40}), {Circle({15, 20}, 2), Rectangle({30, 5}, {32, 26})}, 6},
    {"a notch", {{0, 0}, {60, 0}, {60, 40}, {31, 40}, {31, 16}, {29, 16}, {29, 40}, {0, 40}}, {}, 4},
    {"the deeper of two notches",
     {{0, 0},
      {60, 0},
      {60, 40},
      {42, 40},
      {42, 18},
      {40, 18},
      {40, 40},
      {22, 40},
      {22, 15},
      {20, 15},
      {20, 40},
      {0, 40}},
     {},
     5},
    {"a notch with a tooth across the way",
     {{0, 0}, {60, 0}, {60, 40}, {40, 40}, {40, 18}, {32, 18}, {30, 35}, {28, 17}, {20, 17}, {20, 40}, {0, 40}},
     {},
     3},
};

void ExpectDetour(const Board& board, double detour)
{
    const LoadedBoard loaded(board);
    const SYS_Point left = MmPoint{5, 20}, right = MmPoint{55, 20};
    for (const auto& [a, b] : {std::pair(left, right), std::pair(right, left)})
    {
        EXPECT_TRUE(IsStraightPathInArea(AreaOfNet("GND"), a, b, Mm(detour)));
        // Together with the line before, this pins the detour to within 0.01 mm and shows that the
        // limit itself is allowed.
        EXPECT_FALSE(IsStraightPathInArea(AreaOfNet("GND"), a, b, Mm(detour - 0.01)));
    }
}

} // namespace

TEST(StraightWay, MeasuresTheSameDetourWhereverTheOutlineBegins)
{
    // Copies each case, since the outline is rotated below.
    for (auto [name, outline, holes, detour] : kCases)
    {
        SCOPED_TRACE(name);
        for (std::size_t turn = 0; turn < outline.size(); ++turn)
        {
            std::rotate(outline.begin(), outline.begin() + 1, outline.end());
            ExpectDetour(BoardBuilder::TwoLayers().Area("GND", "Bottom", outline, holes), detour);
        }
    }
}

TEST(StraightWay, SkimmingAHoleIsNoDetour)
{
    const LoadedBoard loaded(
        BoardBuilder::TwoLayers().Area("GND", "Bottom", Rectangle({0, 0}, {60, 40}), {{{30, 20}, {38, 21}, {22, 21}}}));
    // The end is one unit higher than the start, so at x = 30 the line passes half a unit inside
    // the tip of the hole. That must not count even with no detour allowed.
    EXPECT_TRUE(IsStraightPathInArea(AreaOfNet("GND"), MmPoint{5, 20}, {Mm(55), Mm(20) + 1}, 0));
}

TEST(StraightWay, NeedsBothPointsOnTheCopper)
{
    const LoadedBoard loaded(
        BoardBuilder::TwoLayers().Area("GND", "Bottom", Rectangle({0, 0}, {60, 40}), {Circle({30, 20}, 2)}));
    EXPECT_TRUE(IsStraightPathInArea(AreaOfNet("GND"), MmPoint{5, 20}, MmPoint{5, 20}, 0));
    // The end lies in the hole, which no limit can make up for.
    EXPECT_FALSE(IsStraightPathInArea(AreaOfNet("GND"), MmPoint{5, 20}, MmPoint{30, 20}, Mm(100)));
    EXPECT_FALSE(IsStraightPathInArea({}, MmPoint{5, 20}, MmPoint{5, 20}, Mm(100)));
}
