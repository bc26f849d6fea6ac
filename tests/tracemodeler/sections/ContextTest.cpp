/*
 * Drives a bare context by hand, without a board, to pin down how it reuses freed links, walks its
 * sections and looks up segments. Indices are dealt out from 0 in order of creation, so the
 * expected numbers depend on the order of calls in each test.
 */
#include "tracemodeler/context/Cursors.h"

#include <gmock/gmock.h>

#include <vector>

using testing::ElementsAre;

namespace
{

int AddSection(cTMContext& context, int linkCount)
{
    const int section = context.NewSection();
    for (int target = 0; target < linkCount; ++target)
        cTMLinkRef(context).Add(section, target, LINK_SEGMENT, {});
    return section;
}

} // namespace

TEST(ModelerContext, ReusesTheLinksOfAFreedSectionOnce)
{
    cTMContext context;
    const int section = AddSection(context, 3);
    context.FreeSection(section);
    context.FreeSection(section);

    // Freed links come back last one first, so 0, 1, 2 return as 2, 1, 0, and 3 is new. Had the
    // second free queued them again, the fourth would repeat an index.
    EXPECT_THAT((std::vector{context.NewLink(), context.NewLink(), context.NewLink(), context.NewLink()}),
                ElementsAre(2, 1, 0, 3));
}

TEST(ModelerContext, WalksTheLiveSectionsAndTheirLinks)
{
    cTMContext context;
    for (const int linkCount : {0, 2, 5, 0, 1, 0})
        AddSection(context, linkCount);
    context.FreeSection(2);

    std::vector<int> linkCounts;
    cTMSectionRef section(context);
    while (section.Next())
        linkCounts.push_back(section.GetLinkCount());
    EXPECT_THAT(linkCounts, ElementsAre(2, 1));
    EXPECT_FALSE(section);
}

TEST(ModelerContext, FindsTheFirstEqualSegmentWhicheverWayItRuns)
{
    cTMContext context;
    EXPECT_EQ(context.FindSegment({}, 1, {{0, 0}, {10, 5}}), kNoIndex);
    // The reversed copy comes first and must win with index 0, although the second matches the
    // query point for point.
    cTMSegmentRef(context).Add({0, {}, 1, 20, {{10, 5}, {0, 0}}});
    cTMSegmentRef(context).Add({0, {}, 1, 20, {{0, 0}, {10, 5}}});

    EXPECT_EQ(context.FindSegment({}, 1, {{0, 0}, {10, 5}}), 0);
    EXPECT_EQ(context.FindSegment({}, 2, {{0, 0}, {10, 5}}), kNoIndex);
}
