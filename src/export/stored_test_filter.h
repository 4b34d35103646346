#pragma once
// Which stored tests a reader wants: by time stored, oxide batch, product
// type, station and verdict, asked of the test table (query). The scan and
// the comparison with a test read whole say the same of a single test.
#include "export/iso_time.h"
#include "export/stored_test.h"
#include "platform/isam/isam_backend.h"
#include "storage/test_table_query.h"

#include <optional>
#include <string>

namespace qvn {

struct StoredTestFilter {
    std::optional<IsoTime> since; // stored at or after; a date alone from its first second
    std::optional<IsoTime> until; // stored at or before; a date alone to its last second
    std::string batch;            // the oxide batch, as typed (trailing blanks do not count)
    std::string product;          // the product type, any case
    std::string station;
    std::string verdict;          // PASS, FAIL, "NO DATA", "NOT JUDGED", any case

    TestQuery query() const;
    RecordScan scan() const;
    bool matches(const StoredTest& test) const;
};

// Whether a filter's verdict is one a test can have (any case); a word that is
// none would select nothing, silently.
bool namesAVerdict(const std::string& text);
inline constexpr const char* VerdictWordsText = "PASS, FAIL, \"NO DATA\" or \"NOT JUDGED\"";

} // namespace qvn
