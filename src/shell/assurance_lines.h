#pragma once
// The station's measurement assurance on the main menu, in the well of the
// reel like the bus line: "Verified 09:12" or "Verification due" above the
// reel, an instrument's calibration due within two weeks or overdue just above
// the bus line.
#include "core/station.h"

namespace qvn {

inline constexpr int VerificationLineTop = 150;
inline constexpr int CalibrationLineTop = 386;

// Over the menu picture on show; a line of the picture that is not the well's is left as it is.
void writeAssuranceLines(Station& station);

} // namespace qvn
