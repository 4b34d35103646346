#pragma once
// The spectral noise screen: 31 third-octave bands, 20 Hz to 20 kHz, both
// rolls' band values and the noise block (lowest, highest, signal to noise).
#include "charts/chart_description.h"

namespace qvn {

ChartSources spectralNoiseSources();
ChartDescription spectralNoiseChart(const ChartSources& sources);

} // namespace qvn
