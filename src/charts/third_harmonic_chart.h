#pragma once
// The third harmonic distortion screen: 31 recording levels, -10 dB to
// +20 dB, both rolls' distortion values and the note on reading headroom.
#include "charts/chart_description.h"

namespace qvn {

ChartSources thirdHarmonicSources();
ChartDescription thirdHarmonicChart(const ChartSources& sources);

} // namespace qvn
