/*
 * Checks that the map walks its entries in the order of insertion, replaces the value of a known
 * key in place, and tells subscribers of changes.
 */
#include "power/system/scc/SCC_Map_Inline.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Map, ReplacesValuesAndKeepsTheOrderOfInsertion)
{
    SCC_Map<long, std::string> map;
    EXPECT_EQ(map.Lookup(5), nullptr);
    map.Install(9, "a");
    map.Install(5, "b");
    map.Install(7, "c");
    map.Install(5, "B");

    std::string walked;
    for (const auto& entry : map)
        walked += entry.value;
    EXPECT_EQ(walked, "aBc");
    EXPECT_EQ(map.Lookup(7)->value, "c");
}

TEST(Map, GivesNoticeOfNewEntriesAndOfLosingThem)
{
    std::vector<int> codes;
    SCC_Map<long, int> map;
    map.GetNotifier().Subscribe([&](int code, const void*) { codes.push_back(code); });

    map.RemoveAll();
    map.Install(1, 1);
    map.Install(1, 2);
    map.RemoveAll();
    EXPECT_EQ(map.begin(), map.end());
    map.Install(2, 1);

    // Emptying an empty map and replacing a value raise nothing. The codes come from the new key
    // 1, the RemoveAll that lost it, and the new key 2.
    EXPECT_THAT(codes, ElementsAre(1, 6, 1));
    EXPECT_EQ(map.GetCount(), 1);
}
