#pragma once
// Puts the selected archived test back onto the working files and shows its charts.
#include "archive/archive_list.h"
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

// The test's own stored files when its record has them, else the archive
// copies named after it; a missing one leaves its working file as it was.
// Ends the browse and returns the outcome of the chart sequence.
Outcome restoreTest(Station& station, ArchiveList& list);

} // namespace qvn
