#pragma once
// The keys a chart screen's legends name ("P=print C=cnt", "N=New W=Wash",
// "M=Make Comparison" and its shorter forms): on paper there is no key to
// press, so a page drawn from a screen leaves them out and keeps everything
// else in its place.
#include "charts/chart_description.h"

namespace qvn {

// The chart with its legends' key hints blanked.
ChartDescription withoutKeyHints(ChartDescription chart);

} // namespace qvn
