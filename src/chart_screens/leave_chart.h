#pragma once
// Leaving a chart screen: the graphics screen cleared, back to the default text mode.
#include "platform/video/display.h"

namespace qvn {

void leaveChart(Display& display);

} // namespace qvn
