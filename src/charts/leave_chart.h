#pragma once
// Leaving a chart screen: the graphics screen cleared, back to the default text mode.
#include "station/station.h"

namespace qvn {

void leaveChart(Station& station);

} // namespace qvn
