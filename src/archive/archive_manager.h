#pragma once
// The station's file manager, on the backend the archive option names.
#include "station/station.h"

namespace qvn {

// Gives station.isam its backend on first use: SQLite files in the current
// directory (named relative to it, as every file of the station is)
// or the database of --archive / QVN_ARCHIVE.
IsamManager& archiveManager(Station& station);

} // namespace qvn
