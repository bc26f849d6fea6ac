/*
 * Checks the fatal error report and the natural ordering of names, each through calls with fixed
 * input and expected results.
 */
#include "drc/support/FatalError.h"
#include "drc/support/NaturalOrder.h"

#include <gtest/gtest.h>

TEST(FatalError, EndsTheProcessWithStatusOneAndSaysWhere)
{
    // The call ends the process, so it runs in a child, whose exit code and error output are then
    // matched.
    EXPECT_EXIT(ReportFatalError("Feb 13 2008", "drc/DRCManager", 179), testing::ExitedWithCode(1),
                "FATAL ERROR: Line:179,   File:drc/DRCManager   File date:Feb 13 2008");
}

TEST(NaturalOrder, SortsByCharacterClassThenByValue)
{
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, sorting before n2; the last two
    // numbers exceed 64 bits.
    const std::vector<const char*> ascending = {"",
                                                "A",
                                                "A_1",
                                                "A1",
                                                "Aµ",
                                                "A-1",
                                                "ab",
                                                "ABC",
                                                "n2",
                                                "N10",
                                                "N10a",
                                                "N4294967297",
                                                "N99999999999999999999998",
                                                "N99999999999999999999999"};
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(CompareNamesNatural(ascending[i], ascending[j]), (i > j) - (i < j)) << i << " " << j;

    // Leading zeros and case do not count: 010 equals 10, and 000 equals 0.
    EXPECT_EQ(CompareNamesNatural("n010x0", "N10X000"), 0);
}
