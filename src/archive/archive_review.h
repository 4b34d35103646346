#pragma once
// The prompt for the selected test: review it (y), leave it (n), delete it (d).
#include "archive/archive_list.h"
#include "core/outcome.h"
#include "core/station.h"

#include <optional>

namespace qvn {

inline constexpr const char* ReviewHeading =
    "DATE:   TIME:  OX#: PT:    BS: RL: THK:       V: CT: SZ:  RL#: OPTR:          ";
inline constexpr const char* ReviewQuestion = "Is This The Role You Wish To Review (y=yes,n=no)?";
inline constexpr const char* DeleteHint = "To DELETE this test, select 'd'.";
// Beside the delete hint, on its row.
inline constexpr const char* ReportHint = "For its report, select 'r'.";
// Shown in the plant archive, where the tests of every station are listed.
inline constexpr const char* StoredByLabel = "Stored by station: ";

// nullopt: back to the list (after n, or a delete that finds no record);
// otherwise where the browse ends.
std::optional<Outcome> reviewTest(Station& station, ArchiveList& list);

} // namespace qvn
