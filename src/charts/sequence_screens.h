#pragma once
// The six comparison screens of an automatic test, in the order the station
// shows them: what the station's chart sequence, the web view and the report draw.
#include "charts/chart_description.h"

#include <vector>

namespace qvn {

// Frequency response, third harmonic distortion, maximum output, spectral
// noise, flutter and wow, dropouts.
std::vector<ChartDescription> chartSequenceScreens();

} // namespace qvn
