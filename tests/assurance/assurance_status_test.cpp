// When the station's verification is due and what the menu and the stored
// tests say of it and of the instruments' calibration, at moments around the
// interval and the dates (TZ=UTC).
#include "assurance/assurance_status.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn {
namespace {

constexpr std::time_t Jan4At0830 = 1799051400; // 2027-01-04T08:30:00Z
constexpr std::time_t Hour = 3600;

// One reference roll is enough to make verification matter; without any, both the line and the
// marks stay empty. The interval is left at the default of AssuranceSettings, which the cases
// below take to be 8 hours.
AssuranceSettings withReference() {
    AssuranceSettings settings;
    settings.references.push_back({"", "", "REF1", 1, {}});
    return settings;
}

// A pass sets both times alike. A test of a later failure changes only the verdict.
VerificationState passedAt(std::time_t at) {
    VerificationState state;
    state.passedAt = state.lastAt = at;
    state.lastVerdict = Verdict::Pass;
    return state;
}

class AssuranceStatus : public testing::Test {
protected:
    // The expected texts hold a clock time and calendar days, which depend on the time zone. tzset
    // makes the C library take up the new TZ, and the setting stays for the rest of the process.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

TEST_F(AssuranceStatus, VerificationIsDueOnceTheIntervalIsUpOrTheLastOneFailed) {
    // Still has a pass at 08:30, and its case looks one hour later, well inside the interval. Only
    // the failed verdict can make it due.
    VerificationState failed = passedAt(Jan4At0830);
    failed.lastVerdict = Verdict::Fail;
    const struct {
        const char* name;
        AssuranceSettings settings;
        VerificationState state;
        std::time_t now;
        const char* line;
        std::vector<std::string> marks;
    } cases[] = {
        {"no reference rolls: nothing to say", {}, {}, Jan4At0830, "", {}},
        {"never verified", withReference(), {}, Jan4At0830, "Verification due", {NotVerifiedMark}},
        {"just verified", withReference(), passedAt(Jan4At0830), Jan4At0830 + Hour, "Verified 08:30", {}},
        {"a second before 8 hours", withReference(), passedAt(Jan4At0830), Jan4At0830 + 8 * Hour - 1,
         "Verified 08:30", {}},
        {"8 hours on", withReference(), passedAt(Jan4At0830), Jan4At0830 + 8 * Hour, "Verification due",
         {NotVerifiedMark}},
        {"the last one failed", withReference(), failed, Jan4At0830 + Hour, "Verification due", {NotVerifiedMark}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verificationLine(c.settings, c.state, c.now), c.line) << c.name;
        EXPECT_EQ(assuranceMarks(c.settings, c.state, c.now, false), c.marks) << c.name;
        // The last argument says that the test being marked is itself a verification. It carries
        // no mark even when one is due, or the test that settles the matter would be marked for
        // it.
        EXPECT_TRUE(assuranceMarks(c.settings, c.state, c.now, true).empty()) << c.name << ": a verification itself";
    }
}

TEST_F(AssuranceStatus, CalibrationShowsWithinTwoWeeksAndMarksTestsAfterItsDate) {
    // Seen from 08:30 on 4 January. The notice starts 14 days ahead, and the due day itself still
    // counts as in date. The case of 31 December has a higher month and day than today, so it
    // fails if the year is not compared.
    const struct {
        int year, month, day;
        const char* line;
        bool overdue;
    } cases[] = {
        {2027, 1, 19, "", false},                       // 15 days on
        {2027, 1, 18, "Calibration due 01-18", false},  // 14 days on
        {2027, 1, 4, "Calibration due 01-04", false},   // its last day is today
        {2027, 1, 3, "Calibration overdue", true},
        {2026, 12, 31, "Calibration overdue", true},
    };
    for (const auto& c : cases) {
        AssuranceSettings settings;
        settings.calibrations.push_back({"audio_test_set", 28, c.year, c.month, c.day});
        // A second instrument, due a year later, is present in every case: it must neither hide
        // the first one's notice nor bring up one of its own.
        settings.calibrations.push_back({"transport", 4, 2028, 1, 1});
        EXPECT_EQ(calibrationLine(settings, Jan4At0830), c.line) << c.month << "-" << c.day;
        // These settings have no reference roll, so the mark for a missing verification cannot
        // appear and the calibration mark stands alone.
        const auto marks = assuranceMarks(settings, {}, Jan4At0830, false);
        EXPECT_EQ(marks, c.overdue ? std::vector<std::string>{CalibrationOverdueMark} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace qvn
