/*
 * Works out, for a given moment, whether the station's verification is due and how many days its
 * calibrations have left, and words both as test marks and menu lines. The marks and the lines
 * draw on the same two calculations, verificationDue and daysToCalibration, so they agree with
 * each other. Nothing is kept between calls: settings, state and time all come from the caller.
 */
#include "assurance/assurance_status.h"

#include <chrono>
#include <cstdio>

namespace qvn {

namespace {

// Counting in calendar days keeps the difference whole, even across a change to or from summer
// time.
std::chrono::sys_days dayOf(int year, int month, int day) {
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
}

std::tm localOf(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// The instrument whose calibration runs out first.
const InstrumentCalibration* nearest(const AssuranceSettings& settings, std::time_t now) {
    const InstrumentCalibration* first = nullptr;
    // The strict comparison keeps the instrument listed first when two are due on the same day.
    for (const InstrumentCalibration& c : settings.calibrations)
        if (!first || daysToCalibration(c, now) < daysToCalibration(*first, now)) first = &c;
    return first;
}

} // namespace

bool verificationDue(const AssuranceSettings& settings, const VerificationState& state, std::time_t now) {
    if (settings.references.empty()) return false;
    // A failed verification makes the station due at once, even if an earlier pass is still within
    // the interval. This test also protects the dereference of passedAt below.
    if (!state.passedAt || state.lastVerdict != Verdict::Pass) return true;
    // The end of the interval already counts as due: with 8 hours, a pass at 09:12:00 holds for
    // 28800 seconds, until 17:12:00.
    return static_cast<double>(now - *state.passedAt) >= settings.verificationIntervalHours * 3600.0;
}

int daysToCalibration(const InstrumentCalibration& calibration, std::time_t now) {
    const std::tm today = localOf(now);
    // tm_year counts from 1900 and tm_mon from 0. For a due date of 2027-06-30 the result is 2 on
    // June 28, 0 on June 30 and -1 on July 1.
    const auto days = dayOf(calibration.year, calibration.month, calibration.day) -
                      dayOf(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    return static_cast<int>(days.count());
}

std::vector<std::string> assuranceMarks(const AssuranceSettings& settings, const VerificationState& state,
                                        std::time_t now, bool isVerification) {
    std::vector<std::string> marks;
    if (!isVerification && verificationDue(settings, state, now)) marks.emplace_back(NotVerifiedMark);
    for (const InstrumentCalibration& c : settings.calibrations)
        if (daysToCalibration(c, now) < 0) {
            marks.emplace_back(CalibrationOverdueMark);
            // One overdue mark is enough, however many instruments have run out.
            break;
        }
    return marks;
}

std::string verificationLine(const AssuranceSettings& settings, const VerificationState& state, std::time_t now) {
    if (settings.references.empty()) return {};
    if (verificationDue(settings, state, now)) return "Verification due";
    // passedAt has a value here, because verificationDue returns true without one.
    const std::tm at = localOf(*state.passedAt);
    char text[32];
    std::snprintf(text, sizeof text, "Verified %02d:%02d", at.tm_hour, at.tm_min);
    return text;
}

std::string calibrationLine(const AssuranceSettings& settings, std::time_t now) {
    const InstrumentCalibration* first = nearest(settings, now);
    if (!first) return {};
    const int days = daysToCalibration(*first, now);
    if (days < 0) return "Calibration overdue";
    // With a notice of 14 days, day 14 is still shown and day 15 is not; day 0 reads as due, not
    // overdue.
    if (days > CalibrationNoticeDays) return {};
    char text[32];
    std::snprintf(text, sizeof text, "Calibration due %02d-%02d", first->month, first->day);
    return text;
}

} // namespace qvn
