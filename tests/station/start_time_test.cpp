/*
 * Runs parseStartTime over a table of texts it has to take or refuse with std::invalid_argument,
 * then breaks one result down again to show that the text is read as local time.
 */
#include "station/start_time.h"

#include "support/case_name.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

// One row of the table; `name` becomes the test's name through test::CaseName.
struct StartTimeCase {
    const char* name;
    const char* text;
    bool accepted;
};

class StartTime : public ::testing::TestWithParam<StartTimeCase> {};

TEST_P(StartTime, OnlyARealCalendarTimeIsTaken) {
    if (GetParam().accepted)
        EXPECT_NO_THROW(parseStartTime(GetParam().text));
    else
        EXPECT_THROW(parseStartTime(GetParam().text), std::invalid_argument);
}

// The edges come in pairs: 1980 and 2099 are the first and last years taken, 1979 and 2100 are
// refused. 2000 is a leap year because 400 divides it, 2001 is not. "+1" keeps the text at its
// full 19 characters, so a length check alone would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTime,
    ::testing::Values(StartTimeCase{"FirstSecondOf1980", "1980-01-01T00:00:00", true},
                      StartTimeCase{"LastSecondOf2099", "2099-12-31T23:59:59", true},
                      StartTimeCase{"LeapDayOf2000", "2000-02-29T12:00:00", true},
                      StartTimeCase{"NoLeapDayIn2001", "2001-02-29T12:00:00", false},
                      StartTimeCase{"NoThirtyFirstOfApril", "1980-04-31T00:00:00", false},
                      StartTimeCase{"MonthThirteen", "1980-13-01T00:00:00", false},
                      StartTimeCase{"DayZero", "1980-01-00T00:00:00", false},
                      StartTimeCase{"Hour24", "1980-01-01T24:00:00", false},
                      StartTimeCase{"Minute60", "1980-01-01T00:60:00", false},
                      StartTimeCase{"Year1979", "1979-12-31T23:59:59", false},
                      StartTimeCase{"Year2100", "2100-01-01T00:00:00", false},
                      StartTimeCase{"SpaceForT", "1980-01-01 00:00:00", false},
                      StartTimeCase{"TrailingText", "1980-01-01T00:00:00Z", false},
                      StartTimeCase{"SignInAField", "1980-+1-01T00:00:00", false},
                      StartTimeCase{"Empty", "", false}), test::CaseName{});

TEST(StartTime, IsReadAsLocalTime) {
    const std::time_t t = parseStartTime("1980-01-02T02:03:55");
    std::tm local{};
    // Turns the time back with the process's own zone, so the fields match without fixing a zone
    // for the test.
    localtime_r(&t, &local);
    // tm_year counts from 1900, so 80 is 1980.
    EXPECT_EQ(local.tm_year, 80);
    EXPECT_EQ(local.tm_mday, 2);
    EXPECT_EQ(local.tm_hour, 2);
    EXPECT_EQ(local.tm_sec, 55);
}

} // namespace
} // namespace qvn
