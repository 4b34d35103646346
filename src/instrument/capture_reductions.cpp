#include "instrument/capture_reductions.h"

namespace qvn {

// CALL POINT, waiting for the reductions of results/: replace both bodies with
//   reduceFrequencyResponse(station, false) and reduceValueList(station, kind, false) for the
//   five list kinds in the order above (results/frequency_response_reduction.h,
//   results/value_list_reduction.h), and reduceFrequencyResponse(station, true) or
//   reduceValueList(station, kind, true) for a single run.
void reduceAutomaticTest(Station&) {}

void reduceSingleTest(Station&, TestKind) {}

} // namespace qvn
