/*
 * Checks the array's shared copies, sorted insertion, range checks and sorting. A comparator set
 * on the array decides where Add puts an item and how Sort orders them, and an event set on it
 * tells of each Add.
 */
#include "power/system/scc/SCC_Array_Inline.h"

#include "support/Assertions.h"

#include <gmock/gmock.h>

#include <random>
#include <stdexcept>

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAreArray;

namespace
{

template <class T>
std::vector<T> Items(const SCC_Array<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

} // namespace

TEST(Array, CopiesShareTheirElementsUntilOneWrites)
{
    const SCC_Array<std::string> first{"a", "b", "c"};
    SCC_Array<std::string> written = first, shortened = first, swapped = first;
    // Equal iterators mean that the copy still uses the same storage; as_const keeps the look at
    // it a mere read.
    EXPECT_EQ(std::as_const(written).begin(), first.begin());

    written[1] = "x";
    shortened.RemoveAt(0, 2);
    swapped.Swap(0, 2);

    EXPECT_THAT(Items(first), ElementsAre("a", "b", "c"));
    EXPECT_THAT(Items(written), ElementsAre("a", "x", "c"));
    EXPECT_THAT(Items(shortened), ElementsAre("c"));
    EXPECT_THAT(Items(swapped), ElementsAre("c", "b", "a"));
}

TEST(Array, AddKeepsTheComparatorsOrderAndSaysWhere)
{
    std::vector<std::pair<int, int>> raised;
    SCC_Event<int> event;
    event.Subscribe([&](int code, int position) { raised.emplace_back(code, position); });

    SCC_Array<int> array;
    array.SetComparator(std::make_shared<SCC_FunctionComparator<int>>(nullptr, true));
    array.SetEvent(&event);
    for (const int item : {2, 7, 4})
        array.Add(item);

    EXPECT_THAT(Items(array), ElementsAre(7, 4, 2));
    // Positions count from 1. The 2 enters the empty array at 1, the 7 goes before it at 1, and
    // the 4 lands between them at 2.
    EXPECT_THAT(raised, ElementsAre(Pair(3, 1), Pair(3, 1), Pair(3, 2)));
}

TEST(Array, AnIndexOutOfRangeIsReportedAndThenThrows)
{
    const ExpectedAssertions assertions;
    SCC_Array<bool> array;
    EXPECT_THROW(array[0], std::out_of_range);
    array.SetSize(2);
    EXPECT_THROW(array[-1], std::out_of_range);
    EXPECT_THROW(array.Swap(0, 2), std::out_of_range);
    EXPECT_THROW(array.Insert(3, true), std::out_of_range);
    EXPECT_THROW(array.RemoveAt(1, 2), std::out_of_range);

    EXPECT_EQ(assertions.Messages().size(), 5U);
    EXPECT_THAT(Items(array), ElementsAre(false, false));
}

TEST(Array, SortIsStableWhateverTheComparerSaysOfEqualItems)
{
    for (const long tie : {-1, 0, 1})
    {
        SCC_Array<int> array{31, 10, 32, 20, 11, 33, 12};
        array.SetComparator(std::make_shared<SCC_FunctionComparator<int>>(
            [tie](int a, int b) { return a / 10 == b / 10 ? tie : a / 10 - b / 10; }));
        array.Sort();
        EXPECT_THAT(Items(array), ElementsAre(10, 11, 12, 20, 31, 32, 33)) << tie;
    }
}

TEST(Array, SortLosesNothingToAComparerThatContradictsItself)
{
    SCC_Array<int> array;
    for (int item = 0; item < 100; ++item)
        array.Add(item);
    const std::vector<int> before = Items(array);

    std::mt19937 random(1);
    // The fixed seed repeats the same answers in each run. Such a comparer breaks the terms of
    // std::sort, which could then leave its range, so Sort must not depend on consistent answers.
    // Only the items are checked, not their order.
    array.SetComparator(std::make_shared<SCC_FunctionComparator<int>>([&](int, int) { return random() % 2 ? 1 : -1; }));
    array.Sort();
    EXPECT_THAT(Items(array), UnorderedElementsAreArray(before));
}
