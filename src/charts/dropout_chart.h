#pragma once
// The dropout screen: the counts of both rolls at eleven time marks of the
// dropout run, 20 s to 220 s (30 ft to 330 ft).
#include "charts/chart_description.h"

namespace qvn {

ChartSources dropoutSources();
ChartDescription dropoutChart(const ChartSources& sources);

} // namespace qvn
