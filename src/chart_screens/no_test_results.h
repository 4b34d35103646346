#pragma once
// Before any test there is nothing to chart: the screens that show the test's
// files say so and go back to the menu they came from, instead of ending the
// program on the first file that is not there.
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

inline constexpr const char* NoTestResultsText = "No test results yet";

// NoTestResultsText on the text screen until a key; then the menu again.
Outcome showNoTestResultsYet(Station& station);

} // namespace qvn
