#pragma once
// The disk space one automatic test takes at most in the station directory, so
// that a test is not begun where its results could not be kept.
#include <cstdint>

namespace qvn {

// Its working files replaced (each through a temporary beside it), the archive's
// copies of them, the spool's copy when the archive cannot take it, and the
// record with its stored files and the journal: every file counted at two
// blocks of 4 KiB, more than any of a test's files fills.
std::uintmax_t diskSpaceForOneTest();

} // namespace qvn
