#pragma once
// The frequency response screen: 101 points of a logarithmic sweep, 40 Hz to
// 20 kHz, the 16 labelled levels of both rolls and a dotted marker line.
#include "charts/chart_description.h"

namespace qvn {

inline constexpr const char* MasterColumnCaption = "MAST. TEST";

// The automatic test's title, files and legends.
ChartSources frequencyResponseSources();

// `columnCaption` stands over the two value columns.
ChartDescription frequencyResponseChart(const ChartSources& sources, std::string_view columnCaption);

} // namespace qvn
