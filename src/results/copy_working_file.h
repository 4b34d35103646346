#pragma once
// The one file copy of the system: master sets, single-test comparisons and
// restores from archive copies all go through it, so a copy has exactly its source's bytes.
#include "platform/files/file_replacement.h"

#include <string>

namespace qvn {

// Makes `target` a byte-for-byte copy of `source`. Returns 0 on success,
// otherwise the ReplaceStep that failed (a missing source, a read error, a
// read-only target, a full disk...). On failure the target keeps its old
// content: the copy is written beside it and renamed over it only when complete.
int copyWorkingFile(const std::string& source, const std::string& target);

// The same through injectable system calls, for tests of the failure paths.
int copyWorkingFile(const std::string& source, const std::string& target, const FileIo& io);

} // namespace qvn
