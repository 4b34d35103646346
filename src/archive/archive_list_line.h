#pragma once
// One line of the archive list: the record's fields in fixed columns, 80 characters.
#include "storage/archive_record.h"

#include <string>

namespace qvn {

inline constexpr int ArchiveListLineWidth = 80;

std::string archiveListLine(const ArchiveRecord& record);

} // namespace qvn
