#pragma once
// The station's measurement assurance on the main menu, in the well above the
// reel like the bus line below it: "Verified 09:12" or "Verification due",
// and an instrument's calibration due within two weeks or overdue.
#include "core/station.h"

namespace qvn {

inline constexpr int VerificationLineTop = 150;
inline constexpr int CalibrationLineTop = 160;

// Over the menu picture on show; a line of the picture that is not the well's is left as it is.
void writeAssuranceLines(Station& station);

} // namespace qvn
