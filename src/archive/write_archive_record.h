#pragma once
// Adds a prepared archive copy to the open archive file.
#include "archive/archive_copy.h"
#include "core/station.h"

namespace qvn {

inline constexpr const char* WriteRefusedMessage = "iswrite error %d for oxfile\n";

// The record with its files in one write; 0, or the file manager's non-zero
// result after printing the refusal with iserrno.
int writeArchiveRecord(Station& station, int handle, const ArchiveCopy& copy);

} // namespace qvn
