#pragma once
// The flutter and wow screen: 27 third-octave bands, 0.5 Hz to 200 Hz, both
// rolls' band values in a flutter group and a wow group.
#include "charts/chart_description.h"

namespace qvn {

ChartSources flutterWowSources();
ChartDescription flutterWowChart(const ChartSources& sources);

} // namespace qvn
