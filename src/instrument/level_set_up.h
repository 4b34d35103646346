#pragma once
#include "instrument/bench_control.h"

namespace qvn {

// Level offsets: every use but the single spectral-noise run, and that run.
constexpr double StandardLevelOffsetDb = 6.0;
constexpr double SingleSpectralNoiseLevelOffsetDb = 8.0;

// Reads the audio test set's level and sets its attenuator to that level plus offsetDb.
// Stops at the first failed operation that must succeed; the caller goes on regardless.
void levelSetUp(BenchControl& bench, double offsetDb);

} // namespace qvn
