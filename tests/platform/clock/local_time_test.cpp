// Local wall-clock times: one the clocks skip is read across the gap and said
// so, and a TZ the system does not know is named instead of read as UTC unsaid.
#include "platform/clock/local_time.h"

#include "support/case_name.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace qvn {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value.c_str(), 1);
        tzset();
    }
    ~ScopedVariable() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
        tzset();
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Central European rules written out, so no zoneinfo file is needed: forward at 02:00 on the last Sunday of March.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(LocalTime, ATimeTheClocksSkipIsReadAcrossTheGapAndSaidSo) {
    ScopedVariable tz("TZ", CentralEurope);
    const LocalTimeReading skipped = readLocalTime({2027, 3, 28, 2, 30, 0});
    ASSERT_TRUE(skipped.skipped);
    EXPECT_EQ(*skipped.skipped, "2027-03-28T02:30:00 is skipped by the clocks in this time zone (they go forward): "
                                "read as " + localIsoText(skipped.time));
    EXPECT_TRUE(localIsoText(skipped.time) == "2027-03-28T03:30:00+02:00" ||
                localIsoText(skipped.time) == "2027-03-28T01:30:00+01:00")
        << localIsoText(skipped.time);

    const LocalTimeReading before = readLocalTime({2027, 3, 28, 1, 59, 59});
    EXPECT_FALSE(before.skipped);
    EXPECT_EQ(localIsoText(before.time), "2027-03-28T01:59:59+01:00");
    const LocalTimeReading after = readLocalTime({2027, 3, 28, 3, 0, 0});
    EXPECT_FALSE(after.skipped);
    EXPECT_EQ(after.time - before.time, 1) << "the clocks go from 01:59:59 to 03:00:00";
}

struct ZoneCase {
    const char* name;
    std::string tz;
    bool known;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class TimeZoneNote : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeZoneNote, NamesOnlyAZoneTheSystemDoesNotKnow) {
    test::ScopedStationDirectory dir;
    std::filesystem::create_directories("zoneinfo/Plant");
    test::writeFile("zoneinfo/Plant/Line3", "TZif");
    ScopedVariable zones("TZDIR", (dir.path() / "zoneinfo").string());
    const auto note = unknownTimeZoneNote(GetParam().tz);
    if (GetParam().known) {
        EXPECT_FALSE(note) << *note;
    } else {
        ASSERT_TRUE(note);
        EXPECT_EQ(*note, "TZ=" + GetParam().tz + " is not a time zone this system knows: local times are UTC");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeZoneNote,
    ::testing::Values(ZoneCase{"Unset", "", true}, ZoneCase{"AZoneOfTheZoneinfo", "Plant/Line3", true},
                      ZoneCase{"WithALeadingColon", ":Plant/Line3", true},
                      ZoneCase{"AFileByItsPath", "/dev/null", false}, ZoneCase{"PosixRule", CentralEurope, true},
                      ZoneCase{"PosixOffsetOnly", "UTC0", true}, ZoneCase{"QuotedPosixName", "<+03>-3", true},
                      ZoneCase{"AMissingZone", "Europe/Nowhere", false}, ZoneCase{"ANameWithoutOffset", "XYZ", false},
                      ZoneCase{"AMissingFile", "/nonexistent/zone", false}),
    test::CaseName());

} // namespace
} // namespace qvn
