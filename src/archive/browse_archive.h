#pragma once
// Main-menu key 5: the archive list, its keys and the way out.
#include "archive/archive_list.h"
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

// Lists the archive and runs its keys; back to the main menu, or the outcome
// of the charts of a restored test.
Outcome browseArchive(Station& station);

// The key loop of the list: Enter, cursor up and down, Esc.
Outcome browseKeys(Station& station, ArchiveList& list);

// Empties the list, closes the archive, restores and clears the screen.
void endBrowse(Console& console, ArchiveList& list);

} // namespace qvn
