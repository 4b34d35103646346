#pragma once
// What the station knows against its own measurement at a moment: whether its
// verification is due, which instruments' calibration runs out soon or ran
// out, and so the marks each test stored then carries.
#include "assurance/assurance_file.h"
#include "assurance/verification_state.h"

#include <ctime>
#include <string>
#include <vector>

namespace qvn {

inline constexpr const char* NotVerifiedMark = "station not verified";
inline constexpr const char* CalibrationOverdueMark = "test set calibration overdue";
// The menu names a calibration due within this many days.
inline constexpr int CalibrationNoticeDays = 14;

// Due when the station has reference rolls and none passed within the
// interval, or the last verification did not pass. A station without
// reference rolls is never due.
bool verificationDue(const AssuranceSettings& settings, const VerificationState& state, std::time_t now);

// Days from today (local date of `now`) to the instrument's last calibrated day: negative once overdue.
int daysToCalibration(const InstrumentCalibration& calibration, std::time_t now);

// The marks of a test stored at `now`; a verification is not marked unverified by itself.
std::vector<std::string> assuranceMarks(const AssuranceSettings& settings, const VerificationState& state,
                                        std::time_t now, bool isVerification);

// The main menu's line: "Verified 09:12" or "Verification due"; empty for a station without reference rolls.
std::string verificationLine(const AssuranceSettings& settings, const VerificationState& state, std::time_t now);

// The main menu's calibration line, of the instrument due first: "Calibration overdue", or
// "Calibration due 01-12" (month and day) within the notice; empty otherwise.
std::string calibrationLine(const AssuranceSettings& settings, std::time_t now);

} // namespace qvn
