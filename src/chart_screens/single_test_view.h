#pragma once
// The single-test comparison views: the current single test of a kind against
// the comparison test kept with key M, drawn like the automatic test's screen.
#include "charts/single_test_view_chart.h"
#include "core/outcome.h"
#include "core/station.h"
#include "core/test_kind.h"

#include <optional>

namespace qvn {

// Draws the view of the single test in the station directory's working
// files, reads one key (M keeps the current test as the comparison, P prints)
// and leaves in text mode. Returns ShowMenu: the test selection menu comes
// next. Maximum output and flutter and wow have no view. A value or header
// file that cannot be opened comes back as a WorkingFileFailure.
Outcome showSingleTestView(Station& station, TestKind kind);

} // namespace qvn
