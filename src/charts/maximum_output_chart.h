#pragma once
// The maximum output screen: 21 levels, 0 dB to +20 dB, both rolls' values
// and the averaged 1 dB compression numbers of each roll.
#include "charts/chart_description.h"

namespace qvn {

ChartSources maximumOutputSources();
ChartDescription maximumOutputChart(const ChartSources& sources);

} // namespace qvn
