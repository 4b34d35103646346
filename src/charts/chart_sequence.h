#pragma once
// The six comparison screens of an automatic test, one after the other, and
// keeping the current test as a master set (keys N and W on the first screen).
#include "charts/chart_description.h"
#include "results/working_file_names.h"
#include "core/outcome.h"
#include "core/station.h"

#include <vector>

namespace qvn {

// The six screens in the order they are shown: frequency response, third
// harmonic distortion, maximum output, spectral noise, flutter and wow, dropouts.
std::vector<ChartDescription> chartSequenceScreens();

// Shows the frequency response screen and whatever the operator's keys lead
// to; every way out ends in text mode with the main menu to be shown.
Outcome showChartSequence(Station& station);

// Copies the current test's thirteen files onto the set's files (never
// number 4), each copy whatever the result of the one before; nothing when
// the test is marked incomplete (the charts said so).
void saveAsMasterSet(MasterSet set);

} // namespace qvn
