/*
 * Covers text formatting and parsing, assertions and rounding, mostly at their limits: very long
 * text, numbers out of range and missing messages.
 */
#include "host/Units.h"
#include "system/Assert.h"
#include "system/String.h"

#include <gmock/gmock.h>

TEST(Strings, FormatAndParseAtAnyLength)
{
    const std::string name(5000, 'n');
    EXPECT_EQ(Format("%s:%e", name.c_str(), 0.003), name + ":3.000000e-03");
    // Parsing stops at the comma and ignores what follows.
    EXPECT_EQ(ParseDouble(" 1.0e+9, AP:2"), 1e9);
    EXPECT_EQ(ParseDouble("none"), 0);
    // A number beyond the range of int ends at its limit instead of wrapping round.
    EXPECT_EQ(ParseInt("-99999999999999999999"), INT_MIN);
}

TEST(Assertions, StopTheProgramWhenTheHandlerDeclines)
{
    const auto decline = [] {
        SSM_SetAssertHandler([](const char*, const char*, int) { return false; });
        SSM_FAIL("");
    };
    // The statement runs in a child process, so the handler that it sets does not reach the other
    // tests.
    EXPECT_DEATH(decline(), "SystemTest.cpp:[0-9]+: Mavrel: Message not available");
}

TEST(Assertions, GoOnAfterANoteWhateverTheHandlerAnswers)
{
    const SSM_AssertHandler previous = SSM_SetAssertHandler([](const char*, const char*, int) { return false; });
    SSM_NOTE("declined");
    // With no handler set, the note goes to the error stream.
    SSM_SetAssertHandler({});
    testing::internal::CaptureStderr();
    SSM_NOTE("");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::EndsWith(": Mavrel: Message not available\n"));
    SSM_SetAssertHandler(previous);
}

TEST(Units, RoundHalfAwayFromZeroAndNeverOverflow)
{
    // The means are 1.5 and -1.5.
    EXPECT_EQ(Centroid(SYS_Point{0, 0}, SYS_Point{3, -3}), (SYS_Point{2, -2}));
    // Four times this is 4,200,000,000, which an int cannot hold as a sum.
    constexpr SYS_Point kCorner{1'050'000'000, -1'050'000'000};
    EXPECT_EQ(Centroid(kCorner, kCorner, kCorner, kCorner), kCorner);
    EXPECT_EQ(ToUnits(1e300), INT_MAX);
    EXPECT_EQ(ToUnits(NAN), 0);
}
