// The times the export's options take, and the forms it writes.
#include "export/iso_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace qvn {
namespace {

// Fixes the zone so that local times give the same seconds on every machine. The rule string
// counts west as positive: CET-1 is one hour ahead of UTC, and summer time, two hours ahead, runs
// from the last Sunday of March to the last Sunday of October.
class InZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied, because the pointer from getenv may not outlive the setenv below.
        saved = tz ? tz : "";
        hadZone = tz != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // An empty TZ and an unset one mean different zones, so the unset state is restored as
        // such.
        if (hadZone) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool hadZone = false;
};

// A refused text has no dateOnly to compare, so that member counts only when expected is not
// negative. An offset is subtracted to reach UTC: 09:00 at +02:00 and 02:00 at -0500 are both
// 07:00Z.
struct TimeCase {
    const char* name;
    const char* text;
    std::time_t expected; // UTC seconds; -1: refused
    bool dateOnly;
};

// 2026-12-24T07:00:00Z is 1798095600.
const TimeCase Cases[] = {
    {"DateAloneIsLocalMidnight", "2026-12-24", 1798095600 - 7 * 3600 - 3600, true},
    {"MinutesLocal", "2026-12-24T08:00", 1798095600, false},
    {"SecondsWithZ", "2026-12-24T07:00:05Z", 1798095605, false},
    {"OffsetWithColon", "2026-12-24T09:00:00+02:00", 1798095600, false},
    {"OffsetWithoutColon", "2026-12-24T02:00:00-0500", 1798095600, false},
    {"SpaceForT", "2026-12-24 08:00:00", 1798095600, false},
    {"NoThirtiethOfFebruary", "2026-02-30", -1, false},
    {"NoHour24", "2026-12-24T24:00", -1, false},
    {"NotADate", "yesterday", -1, false},
    {"NoTrailingWords", "2026-12-24T08:00 please", -1, false},
    {"NoShortYear", "26-12-24", -1, false},
};

// Takes the parameter through the interface, since InZone already brings the Test base and
// TestWithParam would add a second one.
class ParseIsoTime : public InZone, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ParseIsoTime, ReadsTheFormsOfTheOptionsAndRefusesTheRest) {
    const auto parsed = parseIsoTime(GetParam().text);
    if (GetParam().expected < 0) {
        EXPECT_FALSE(parsed) << GetParam().text;
        return;
    }
    ASSERT_TRUE(parsed) << GetParam().text;
    EXPECT_EQ(parsed->time, GetParam().expected);
    EXPECT_EQ(parsed->dateOnly, GetParam().dateOnly);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseIsoTime, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InZone, LocalTextCarriesTheOffsetOfItsSeason) {
    // Both instants are 07:00 UTC; winter adds one hour and summer two.
    EXPECT_EQ(localIsoText(1798095600), "2026-12-24T08:00:00+01:00");
    EXPECT_EQ(localIsoText(1782889200), "2026-07-01T09:00:00+02:00");
    EXPECT_EQ(archiveUtcText(1798095600), "2026-12-24T07:00:00.000Z");
}

} // namespace
} // namespace qvn
