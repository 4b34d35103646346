#pragma once
// The six comparison screens of an automatic test, one after the other, and
// keeping the current test as a master set (keys N and W on the first screen).
#include "charts/sequence_screens.h"
#include "core/outcome.h"
#include "core/station.h"
#include "measurement/roll_test.h"
#include "results/working_file_names.h"

#include <vector>

namespace qvn {

// Shows the test in the station directory's working files: the frequency
// response screen and whatever the operator's keys lead to; every way out ends
// in text mode with the main menu to be shown. "No test results yet" before
// any test; a value or header file that cannot be opened comes back as a
// WorkingFileFailure.
Outcome showChartSequence(Station& station);

// The same for a test already read, with the verdict its screens show.
Outcome showChartSequence(Station& station, const RollTest& test, const TestVerdict& verdict);

// Copies the current test's thirteen files onto the set's files (never
// number 4), each copy whatever the result of the one before; nothing when
// the test is marked incomplete (the charts said so). Whether it was saved.
bool saveAsMasterSet(MasterSet set);

} // namespace qvn
