#pragma once
// Leaving a chart screen: the graphics screen cleared, back to the default text mode.
#include "core/station.h"

namespace qvn {

void leaveChart(Station& station);

} // namespace qvn
