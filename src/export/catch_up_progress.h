#pragma once
// What a reader says while it indexes records that lack their row in the test
// table: on a terminal a bar that moves when the catch-up is long, elsewhere
// one line at its start and one at its end.
#include "platform/isam/isam_backend.h"
#include "storage/test_table_catch_up.h"

#include <cstdio>
#include <string>

namespace qvn {

// A catch-up of fewer records than this is quick enough to say nothing.
inline constexpr int64_t LongCatchUp = 5000;

// Reports to `to` (standard error) under the program's name: "qvn-station export".
CatchUpProgress catchUpProgress(const std::string& who, std::FILE* to = stderr);

// Indexes what is missing, with the progress above; says why it could not
// (a reader that may not write: the stations or `qvn-station archive index`
// do it) and returns the catch-up.
CatchUp catchUpBeforeReading(IsamBackend& writer, const std::string& who);

} // namespace qvn
