#pragma once
// The name of a stored test's archive copies ("K124507" for oxide batch K12,
// coater 45, roll 07) and the copies' names ("K124507.1" .. "K124507.14").
// The store and the restore both build it here, from the record's fields, so
// a restore always finds what the store made.
#include "storage/archive_record.h"

#include <string>
#include <string_view>

namespace qvn {

// The three values joined, cut at blanks and double quotes, the first three
// pieces joined. Characters that could lead out of the station directory or
// hide the file ('/', '\\', control characters, a leading '.', "..") become '_'.
std::string archiveBaseName(std::string_view oxideBatch, std::string_view coater, std::string_view rollNumber);

// From the record's oxide batch, coater and roll number fields as stored.
std::string archiveBaseName(const ArchiveRecord& record);

// "%s.N". An empty base name has no copies: callers make and look for none.
std::string archiveCopyName(const std::string& baseName, int number);

} // namespace qvn
