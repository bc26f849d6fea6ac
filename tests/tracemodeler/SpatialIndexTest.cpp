/*
 * Checks how an axis is divided into levels of bins, and then compares window queries on the
 * two-dimensional index with a plain search through all items. Items are replaced at random in
 * between, so that removal is tested along with insertion.
 */
#include "tracemodeler/index/SpatialIndex.h"

#include <gmock/gmock.h>

#include <climits>
#include <memory>
#include <random>
#include <set>

namespace
{

class Collector final : public cTMIndexQuery
{
public:
    Collector(SYS_Point min, SYS_Point max) : cTMIndexQuery(min, max) {}

    bool Visit(const cTMIndexItem& item) override
    {
        visited.insert(&item);
        // The item is counted before the test, so a limit of 3 ends the query with exactly three
        // visits.
        return visited.size() < limit;
    }

    std::size_t limit = SIZE_MAX;
    // A multiset, so that an item visited twice makes the comparison fail.
    std::multiset<const cTMIndexItem*> visited;
};

TEST(AxisBins, StaggersItsLevels)
{
    using Level = cTMAxisBins::Level;
    const cTMAxisBins axis(0, 90, 10);
    // The second number is the first bin of the level, the sum of the counts before it: 7, 7 + 4 =
    // 11 and so on. Bin 8 below is therefore the second bin of the second level, and 15 the only
    // one of the last.
    EXPECT_THAT(std::vector(axis.GetLevels().begin(), axis.GetLevels().end()),
                testing::ElementsAre(Level{7, 0, 0, 2}, Level{4, 7, 1, 4}, Level{2, 11, 3, 8}, Level{2, 13, 7, 16},
                                     Level{1, 15, 15, 32}));
    EXPECT_EQ(axis.FindBin(35, 45), 8);
    EXPECT_EQ(axis.FindBin(0, 95), 15);
    EXPECT_EQ(axis.FindBin(-5, 0), 0);
}

TEST(AxisBins, EndsInOneBinHoweverLongOrShortItIs)
{
    // Many cells, a length that does not fit an int, and an end before the start.
    for (const cTMAxisBins& axis :
         {cTMAxisBins(0, 40000, 1), cTMAxisBins(-INT_MAX, INT_MAX, 1), cTMAxisBins(50, 0, 10)})
    {
        EXPECT_EQ(axis.GetLevels().back().binCount, 1);
        EXPECT_EQ(axis.FindBin(INT_MIN, INT_MAX), axis.GetTotalBins() - 1);
    }
}

// On a coarse lattice that reaches beyond the index, so that many edges lie on cell boundaries.
TEST(SpatialIndex, VisitsExactlyTheItemsThatMeetTheWindow)
{
    // A fixed seed and a bare modulo give the same boxes with every standard library.
    std::mt19937 random(1);
    const auto draw = [&](int from, int to) { return 5 * (from + static_cast<int>(random() % (to - from))); };
    const auto drawBox = [&] {
        const SYS_Point min = {draw(-25, 25), draw(-5, 25)};
        return std::pair(min, min + SYS_Point{draw(0, 3) * draw(0, 3), draw(0, 8)});
    };

    cTMSpatialIndex index({-100, 0}, {100, 95}, 10);
    cTMIndexOwner owner = {cTMIndexOwner::OWNER_TRACE_PIECE};
    std::vector<std::tuple<SYS_Point, SYS_Point, std::unique_ptr<cTMIndexItem>>> items(300);
    for (int round = 0; round < 3000; ++round)
    {
        auto& [first, second, item] = items[random() % items.size()];
        std::tie(first, second) = drawBox();
        // Assigning destroys the item that held the slot, which must thereby leave the index.
        // Every tenth item has no owner, and queries must pass over it.
        item = std::make_unique<cTMIndexItem>(round % 10 ? &owner : nullptr, first, second, 0);
        index.Insert(*item);

        const auto [min, max] = drawBox();
        std::multiset<const cTMIndexItem*> expected;
        for (const auto& [low, high, filed] : items)
            if (filed && filed->GetOwner() && low.x <= max.x && high.x >= min.x && low.y <= max.y && high.y >= min.y)
                expected.insert(filed.get());
        Collector window(min, max);
        ASSERT_TRUE(index.Query(window));
        ASSERT_EQ(window.visited, expected);
    }

    Collector impatient({-200, -200}, {200, 200});
    impatient.limit = 3;
    EXPECT_FALSE(index.Query(impatient));
    EXPECT_EQ(impatient.visited.size(), 3U);
}

} // namespace
