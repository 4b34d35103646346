#pragma once
// The bench of the test the station measures now: the station's bus with the
// adapter's own answer, as the board initialisation got it.
#include "core/station.h"
#include "core/test_bench.h"

namespace qvn {

TestBench benchOfTest(Station& station);

} // namespace qvn
