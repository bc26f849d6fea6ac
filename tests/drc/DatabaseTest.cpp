/*
 * Checks two geometry queries of the database on small boards: the point of a reference area
 * beside a trace end, and the blot under a point. Coordinates are in millimetres, and the offset
 * is divided by 1000 before it is passed on.
 */
#include "drc/DRCDatabase.h"
#include "support/Assertions.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

TEST(Database, FindsThePointOfAReferenceAreaBesideATraceEnd)
{
    const struct
    {
        MmPoint start;
        MmPoint finish;
        double offset;
        eEnd end;
        std::optional<MmPoint> expected;
    } cases[] = {
        {{2, 2}, {8, 2}, 1, END_START, MmPoint{2, 3}},     {{8, 2}, {2, 2}, 1, END_START, MmPoint{8, 1}},
        {{2, 2}, {2, 8}, 1, END_FINISH, MmPoint{1, 8}},    {{2, 8}, {2, 2}, -1, END_FINISH, MmPoint{1, 2}},
        {{5, 2}, {8, 6}, 5, END_START, MmPoint{1, 5}},     {{-5, 2}, {15, 2}, 1, END_START, MmPoint{0, 3}},
        {{-5, 2}, {15, 2}, 1, END_FINISH, MmPoint{10, 3}}, {{2, 2}, {8, 2}, -3, END_START, std::nullopt},
    };
    // A positive offset lies to the left of the trace's direction. From (5, 2) to (8, 6) the
    // direction is (0.6, 0.8), so an offset of 5 moves the start by (-4, 3) to (1, 5). An end
    // outside the area is first drawn in to its edge, x = 0 or x = 10. An offset of -3 from y = 2
    // lands outside at y = -1 and gives no point.
    for (const auto& [start, finish, offset, end, expected] : cases)
    {
        const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                     .Area("GND", "Bottom", Rectangle({0, 0}, {10, 10}))
                                     .Route("SIG", "Top", {start, finish}));
        NetNamed("SIG").LoadNetPath_i();
        const ODB_DRCTraceRefItem item = ODB_DRCTraceRefItem::Create();
        item.SetArea(AreaOfNet("GND"));
        (*TracesOf(NetNamed("SIG")).begin()).AddReference(item);

        const std::optional<SYS_Point> point = CDRCDatabase::GetReferenceAreaPoint(item, offset / 1000, end);

        ASSERT_EQ(point.has_value(), expected.has_value());
        // The streamed text is evaluated only on failure, so the case that expects no point does
        // not read the empty optional.
        EXPECT_LE(point ? Distance(*point, *expected) : 0, 1) << expected->x << ", " << expected->y;
    }
}

TEST(Database, AReferenceWithoutAnAreaIsABrokenInvariant)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers());
    const ExpectedAssertions assertions;
    EXPECT_FALSE(CDRCDatabase::GetReferenceAreaPoint(ODB_DRCTraceRefItem::Create(), 0, END_START));
    EXPECT_THAT(assertions.Messages(), testing::ElementsAre("Wrong trace reference!"));
}

TEST(Database, FindsOnlyTheBlotOfTheGivenNet)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers()
                                 .Area("GND", "Bottom", Rectangle({0, 0}, {10, 10}))
                                 .Area("VCC", "Bottom", Rectangle({8, 0}, {20, 10})));
    const ODB_DRCNet supply = NetNamed("VCC");
    NetNamed("GND").CreateBlots();
    supply.CreateBlots();

    // The areas overlap between x = 8 and x = 10, so (9, 5) lies in both and the net decides.
    EXPECT_EQ(FindBlotAtPoint(MmPoint{9, 5}, LayerNamed("Bottom"), supply).GetNet(), supply);
    EXPECT_FALSE(FindBlotAtPoint(MmPoint{5, 5}, LayerNamed("Bottom"), supply));
}
