#pragma once
// The frequency response reduction: turns the test set's sweep reply into the
// cleaned capture, the no-data file, the 101-point curve and the 16 labelled
// levels that the charts and the archive read.
#include "station/station.h"

namespace qvn {

// Reduces "frgrax.qvn" (single: "frsgrax.qvn") into its four files. Throws
// ProgramExit(1) when one of the files cannot be read or written; files of
// earlier passes then stay as written.
void reduceFrequencyResponse(Station& station, bool single);

} // namespace qvn
